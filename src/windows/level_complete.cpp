/*
 * Plays the celebration of a win as two chains that start together after half a second. One counts
 * the score up tick by tick and then reports it; the other reveals the stars in turn, each step
 * starting the next. Both run in scope and stop when the window goes, so leave and on_swept_away
 * silence the looping sound, and leave sends the rating update on the way to the map if the count
 * was cut short.
 */
#include "windows/level_complete.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

constexpr int star_count = 3;
constexpr Duration start_delay = 500ms;
constexpr Duration count_tick = 30ms;
constexpr Duration count_time_per_star = 1s;
constexpr Duration pause_after_earned_star = 500ms;
constexpr Duration achievement_delay = 1500ms;
constexpr double star_start_scale = 0.1;
constexpr const char* counting_sounds = "score";

}  // namespace

void LevelComplete::init(const WindowParams& params) {
    result_ = params;
    show_title_and_info();
    wire_continue_and_close("3", [this] { leave(); });
    show_number("score_txt", 0);
    for (int number = 1; number <= star_count; ++number) star(number)->set_visible(false);

    scope.delay(start_delay, [this] {
        start_counting();
        reveal_star(1);
    });
    // In follow_ups, so a player who leaves within the 1.5 seconds still gets the achievement.
    if (result_.stars == star_count)
        follow_ups.delay(achievement_delay, [this] { send(UPDATE_ACHIEVEMENT, {.kind = "3stars"}); });
}

void LevelComplete::on_swept_away() {
    // The end of scope stops the ticks but not the looping sound.
    stop_sounds(counting_sounds);
}

ClipPtr LevelComplete::star(int number) const {
    return child("star_results.star" + std::to_string(number));
}

void LevelComplete::start_counting() {
    const std::chrono::duration<double> length = count_time_per_star * std::max(result_.stars, 1);
    // Three stars give 3 s / 30 ms = 100 ticks. One star or none gives 1 s, rounded from 33.3 to
    // 33 ticks, so count never divides by zero.
    const int ticks = static_cast<int>(std::lround(length / count_tick));
    counting_ = scope.every(count_tick, [this, ticks, tick = 0]() mutable { count(++tick, ticks); });
    send(SOUND_EVENT, {.play = true, .sound_name = "score_spin", .loop = true, .sound_type = counting_sounds});
}

void LevelComplete::count(int tick, int ticks) {
    // Multiplying first makes the last tick show the full score: 500 points over 100 ticks go 5,
    // 10 and so on up to 500.
    const int shown = result_.time_score * tick / ticks;
    show_number("score_txt", shown);
    if (tick < ticks) return;

    counting_.cancel();
    // Tells leave that the rating update has already been sent.
    counted_ = true;
    send(UPDATE_SCORE, {.delta_score = result_.time_score});
    send(UPDATE_RATING);
    stop_sounds(counting_sounds);
}

void LevelComplete::reveal_star(int number) {
    if (number > star_count) return;
    const auto arrived = [this, number] {
        // An earned star is filled, and the next one waits 500 ms from the start of the filling;
        // an unearned star stays empty and hands over at once.
        if (number <= result_.stars) {
            fill_star(number);
        } else {
            reveal_star(number + 1);
        }
    };
    const ClipPtr clip = star(number);
    clip->set_visible(true);
    clip->set_scale(star_start_scale);
    scope.animate_steps(clip, {{.time = 400ms, .scale = 1.2}, {.time = 100ms, .scale = 1, .on_complete = arrived}});
}

void LevelComplete::fill_star(int number) {
    const ClipPtr full = star(number)->child("star_full");
    full->play();
    full->on_frame(scope, full->total_frames(),
                   [this, number] { star(number)->child("star_empty")->set_visible(false); });
    play_sound("star_collect");
    scope.delay(pause_after_earned_star, [this, number] { reveal_star(number + 1); });
}

void LevelComplete::leave() {
    // Closing comes first because it clears the whole stack, and would take the bonus window with
    // it if that were already open. The host keeps this object until a later frame, so the events
    // below still go out.
    close();
    stop_sounds(counting_sounds);
    play_sound("button_click");

    if (result_.show_bonus && !game_data.standalone.active) {
        send(SHOW_WINDOW, {.window_id = "level_bonus",
                           .center_pt = result_.center_pt,
                           .level_id = result_.level_id,
                           .pts = result_.pts});
        return;
    }
    return_to_map_after_win(result_.level_id.value_or(0));
    if (!counted_) send(UPDATE_RATING);
    request_advert();
}

}  // namespace vantrel
