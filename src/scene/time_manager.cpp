/*
 * Counts a level's time down in ticks of a second and turns what is left into a clock text, star
 * bars and a score. The ticking starts in run alone, and only while the clock is active and
 * neither stopped nor paused; those two flags are set and cleared independently, so lifting one
 * does not override the other. When the total is used up, the clock goes inactive and TIME_OUT is
 * sent, except in standalone play.
 */
#include "scene/time_manager.h"

#include "core/game_utils.h"
#include "engine/strings.h"

namespace vantrel {
namespace {

/// Star n + 1 is won with more than the share at n of the time left, and is full from the share at n + 1.
constexpr double star_shares[]{0, 0.25, 0.5, 1};
constexpr int score_per_second = 10;
constexpr Duration freeze_flight_time = 500ms;

}  // namespace

TimeManager::TimeManager(GameData& shared, ClipPtr view) : Widget(shared, std::move(view)) {
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const ClipPtr mask = child("star_mask" + std::to_string(i + 1));
        // The x that the mask has now is its full position. It is kept because show_time moves the
        // mask and works out each new place from it.
        bars_[i] = {mask, mask->x()};
    }
}

void TimeManager::start_level(Duration total, bool stopped) {
    // Drops the tasks and the ice of the level before, so that they do not run on into this one.
    destroy();
    total_ = std::max(total, 0ms);
    spent_ = 0ms;
    ratio_ = 1;
    started_ = runtime().now();
    // With a total of zero the clock stays inactive: run returns at once, and the display keeps
    // 0:00 with full stars.
    active_ = total_ > 0ms;
    stopped_ = stopped;
    frozen_ = false;
    show_time();
    resume_game();
}

void TimeManager::time_stop() {
    stopped_ = true;
    tick_.cancel();
}

void TimeManager::time_continue() {
    stopped_ = false;
    run();
}

void TimeManager::pause_game() {
    paused_ = true;
    tick_.cancel();
}

void TimeManager::resume_game() {
    paused_ = false;
    run();
}

void TimeManager::run() {
    if (!active_ || stopped_ || paused_) return;
    // Counting goes on from now, so the time spent stopped or paused is not charged.
    last_tick_ = runtime().now();
    if (!tick_.pending()) tick_ = scope.every(1s, [this] { tick(); });
}

void TimeManager::destroy() {
    scope.clear();
    active_ = false;
    child("freeze_holder")->remove_children();
}

void TimeManager::tick() {
    const Duration passed = runtime().now() - std::exchange(last_tick_, runtime().now());
    // A frozen clock goes on ticking but spends nothing, so it never reaches the total.
    if (!frozen_) spent_ += passed;
    if (spent_ < total_) {
        ratio_ = 1 - std::chrono::duration<double>(spent_) / total_;
        show_time();
        return;
    }
    tick_.cancel();
    active_ = false;
    if (!game_data.standalone.active) send(TIME_OUT);
}

void TimeManager::show_time() {
    const std::chrono::seconds left(static_cast<int>(round_half_up(total_ * ratio_ / 1s)));
    utils().update_text(field("time_txt"), {"game_play", "time_manager", "1"},
                        ' ' + std::to_string(left / 1min) + ':' + two_digits((left % 1min).count()));
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const StarBar& bar = bars_[i];
        // At a ratio of 0.4 the first star is capped at 1, the second is (0.4 - 0.25) / 0.25 = 0.6
        // full, and the third comes out negative, which moves its mask out by its whole width.
        const double fill = std::min((ratio_ - star_shares[i]) / (star_shares[i + 1] - star_shares[i]), 1.0);
        const double width = bar.mask->width();
        bar.mask->set_x(fill > 0 ? bar.full_x - width + fill * width : -width);
    }
}

TimeInfo TimeManager::get_time_info() const {
    const auto total = static_cast<int>(total_ / 1s);
    const int left = std::max(total - static_cast<int>(spent_ / 1s), 0);
    // With 40 of 100 seconds left, 40 <= 50 takes the third star and 40 > 25 keeps the second, for
    // a score of 400. One star always remains, and an unspent clock keeps all three, even when the
    // total is zero.
    int stars = static_cast<int>(bars_.size());
    while (spent_ > 0ms && stars > 1 && left <= star_shares[stars - 1] * total) --stars;
    return {stars, left * score_per_second};
}

int TimeManager::get_spent_time() const {
    return static_cast<int>((runtime().now() - started_) / 1s);
}

void TimeManager::show_freeze(std::optional<Point> pt) {
    // Set before the particle flies, so the flight costs no time.
    frozen_ = true;
    const ClipPtr holder = child("freeze_holder");
    const ClipPtr ice = library().make("FreezeAnim");
    const Action show_ice = [this, holder, ice] {
        holder->remove_children();
        holder->add(ice)->play_from(1);
        ice->on_frame(scope, ice->frame_of("stop_anim"), [ice] { ice->stop(); });
    };
    if (!pt) return show_ice();
    const ClipPtr particle = holder->add(library().make("FreezeParticle"));
    particle->set_position(holder->from_stage(*pt));
    scope.animate(particle, {.time = freeze_flight_time, .to = Point{ice->width() / 2, 0}, .on_complete = show_ice});
}

}  // namespace vantrel
