/*
 * Counts what the player does, marks the achievements whose amounts are reached and shows them one
 * at a time in a sliding pop-up. An update runs through `count`, then `check_thresholds`, then a
 * save, with counters and reached ids both kept in the player record. The pop-up's parent tells
 * whether it is in use: while it has one, further ids collect in `waiting_`, and `show_next` takes
 * them from there when the pop-up leaves, is clicked or the windows change. `update_manager` has
 * to supply the clips before anything can be shown.
 */
#include "core/achievements_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/data_manager.h"
#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr Duration longest_break_in_play = 5min;
// This is 19.2 hours, so a player who returns somewhat earlier the next day still gains a day.
constexpr std::chrono::seconds shortest_play_day = 69'120s;
constexpr std::chrono::seconds longest_play_day = 48h;

constexpr double popup_y = 100;
constexpr double popup_hiding_margin = 200;
/// Between a pop-up that makes way and the window.
constexpr double window_gap = 8;
constexpr Duration making_way_time = 250ms;

int rounded(double value) {
    return static_cast<int>(round_half_up(value));
}

/// Adds the level to the set, and counts the set's levels.
int count_with(std::optional<Flags>& levels, int level_id) {
    // "empty" is a placeholder member that is subtracted from the size: {"empty", "4", "7"} counts
    // as 2. A set emptied by `break_streak` lacks it, and the subtraction is then 0. A level added
    // twice counts once.
    if (!levels) levels = Flags{{"empty", true}};
    (*levels)[std::to_string(level_id)] = true;
    return static_cast<int>(levels->size() - levels->count("empty"));
}

int three_star_levels(const UserData& user) {
    // Counted afresh from the best results, so replaying a level with three stars does not add to
    // it.
    int count = 0;
    for (const auto& [location, levels] : user.levels_passed) {
        for (const PassedLevel& level : levels) count += level.stars == 3;
    }
    return count;
}

/// The length of the latest unbroken stretch of play.
int play_minutes(const std::vector<std::int64_t>& timestamps) {
    // With stamps at 0, 60, 150, 600 and 690 seconds the gap of 450 is over five minutes and
    // restarts the sum, leaving 90 seconds, which round to 2 minutes. A gap of zero or less, as
    // when the run's clock has started again, adds nothing and breaks nothing. Fewer than two
    // stamps give 0.
    int seconds = 0;
    for (std::size_t i = 1; i < timestamps.size(); ++i) {
        const Duration gap{timestamps[i] - timestamps[i - 1]};
        if (gap > longest_break_in_play) {
            seconds = 0;
        } else if (gap > 0ms) {
            seconds += rounded(gap / 1.0s);
        }
    }
    return rounded(seconds / 60.0);
}

int best_of(int counter, const AchievementUpdate& update) {
    // 0 means no result yet. Without this case a descending best could never leave 0, as the
    // minimum would keep it there.
    if (counter == 0) return update.amount;
    return update.best_value == AchievementUpdate::Best::descent ? std::min(counter, update.amount)
                                                                 : std::max(counter, update.amount);
}

// The counter and the set are cleared together, because the next win sets the counter from the
// size of the set.
void break_streak(AchievementProgress& progress) {
    progress.counters["win"] = 0;
    progress.levels_completed.emplace();
}

}  // namespace

void AchievementsManager::update_manager(AchievementClips& game_windows, ClipPtr sprite_achievements) {
    clips_ = &game_windows;
    layer_ = std::move(sprite_achievements);
    popup_ = game_windows.get_achievement_window();
    // Measured here because `show` replaces the holder's content, and a badge would change the
    // bounds.
    icon_box_ = popup_->child("achievement_holder")->local_bounds();
    popup_->on(scope, Pointer::click, [this] {
        // The running steps are stopped first, as their last one calls `show_next` as well.
        popup_->stop_animations();
        show_next();
    });
}

// Saving comes last so that it covers both the counter and any ids that `check_thresholds` adds to
// `shown`.
void AchievementsManager::update_achievement(const AchievementUpdate& update) {
    count(update);
    check_thresholds(update.kind);
    game_data.data_manager->save_user_data({"achievements"});
}

void AchievementsManager::count(const AchievementUpdate& update) {
    AchievementProgress& progress = user_data().achievements;
    int uncounted = 0;
    // Kind "none" writes to a local that is thrown away. Otherwise a new kind starts at 0, and the
    // reference stays valid when `break_streak` inserts "win", since a `std::map` does not move
    // its entries.
    int& counter = update.kind == "none" ? uncounted : progress.counters[update.kind];
    // Only the first matching branch runs, so the flags of an update take precedence over its
    // kind.
    if (update.delta) {
        add_to(counter, update.amount);
    } else if (update.best_value) {
        counter = best_of(counter, update);
    } else if (update.level_start) {
        // A start that finds the flag still set means that the last level was left without a win,
        // which ends the streak. Start, win, start keeps it; start, start breaks it.
        if (std::exchange(progress.level_start, true).value_or(false)) break_streak(progress);
    } else if (update.level_failed) {
        break_streak(progress);
    } else if (update.clean_playtime) {
        progress.timestamps.emplace();
    } else if (update.kind == "win") {
        progress.level_start = false;
        counter = count_with(progress.levels_completed, update.level_id);
    } else if (update.kind == "missclick") {
        counter = count_with(progress.levels_missclicked, update.level_id);
    } else if (update.kind == "3stars") {
        counter = three_star_levels(user_data());
    } else if (update.kind == "playtime") {
        ensure(progress.timestamps).push_back(runtime().now().count());
        // Worked out from the whole list each time, so the counter can fall back to 0 after a long
        // break.
        counter = play_minutes(*progress.timestamps);
    } else if (update.kind == "playdays") {
        count_play_day(counter);
    }
}

// The first day, or one after more than 48 hours away, restarts the count at 1. A shorter return
// changes neither the count nor `login`, so absences add up: visits 10 and 20 hours after the
// counted one give nothing and then one more day.
void AchievementsManager::count_play_day(int& days) {
    std::optional<std::int64_t>& login = user_data().achievements.login;
    const std::int64_t now = game_data.now_in_seconds();
    const std::chrono::seconds absence{now - login.value_or(now)};
    if (!login || absence > longest_play_day) {
        days = 1;
        login = now;
    } else if (absence > shortest_play_day && absence < longest_play_day) {
        add_to(days, 1);
        login = now;
    }
}

void AchievementsManager::check_thresholds(const std::string& kind) {
    const int counter = user_data().achievement_count(kind);
    for (const auto& [id, record] : game_data.achievements) {
        const bool reached = record.descent ? counter <= record.amount : counter >= record.amount;
        // `emplace` must stay last: it marks the achievement as reached, which may only happen
        // once kind and amount fit. It also reports an id that was there already, so none is
        // announced twice.
        if (record.kind != kind || !reached || !user_data().achievements.shown.emplace(id, true).second) continue;
        if (!popup_) continue;
        // If one update reaches two achievements, the first gets the pop-up and the second finds
        // it in use and waits.
        if (popup_->parent()) {
            waiting_.push_back(id);
        } else {
            show(id);
        }
    }
}

// Puts the id back in `waiting_` when no place is free; `windows_changed` leads to the next try.
void AchievementsManager::show(const std::string& id) {
    const std::optional<double> y = clear_y();
    if (!y) {
        waiting_.push_back(id);
        return;
    }
    const ClipPtr holder = popup_->child("achievement_holder");
    holder->remove_children();
    const ClipPtr badge = holder->add(clips_->get_achievement(id));
    // Scaled before it is moved, since the bounds used for centring depend on the scale.
    badge->set_scale(scale_to_fit(badge->size(), icon_box_.size()));
    badge->move_by(icon_box_.center() - badge->bounds().center());
    utils().update_text(popup_->field("txt"), {"game", "achievement_window", "1"});

    showing_ = id;
    leaving_ = false;
    // The previous showing may have ended faded out.
    popup_->set_alpha(1);
    popup_->set_position({hidden_x(), *y});
    layer_->add(popup_);
    // In over 250 ms, at rest for 2 seconds, out over 1 second. `leaving_` turns true at the end
    // of the rest, from when the pop-up counts as read.
    scope.animate_steps(popup_,
                        {
                            {.time = 250ms, .x = 0},
                            {.time = 2000ms, .on_complete = [this] { leaving_ = true; }},
                            {.time = 1000ms, .x = hidden_x(), .alpha = 0, .on_complete = [this] { show_next(); }},
                        });
    play_sound("achievement_show");
    send(ACHIEVEMENT_SHOWN);
}

// Called with the pop-up hidden, it retries a waiting one. Otherwise the pop-up moves to a clear
// height or, failing that, leaves the screen.
void AchievementsManager::windows_changed() {
    if (!popup_) return;
    if (!popup_->parent()) {
        show_next();
        return;
    }
    if (const std::optional<double> y = clear_y()) {
        scope.animate(popup_, {.time = making_way_time, .y = *y});
        return;
    }
    // No room beside the windows: it slides away, and comes back in full once there is room. One that was
    // already leaving has been read.
    if (!std::exchange(leaving_, true)) waiting_.push_back(showing_);
    // `leaving_` is true by now, so another window change during this slide does not queue the
    // same id again.
    popup_->stop_animations();
    scope.animate(popup_,
                  {.time = making_way_time, .x = hidden_x(), .alpha = 0, .on_complete = [this] { show_next(); }});
}

double AchievementsManager::hidden_x() const {
    return -popup_->width() - popup_hiding_margin;
}

/// Where the pop-up, at rest at the left edge, covers no window: at its usual height when that is clear, or
/// else just above or below a window, as near to it as the stage allows. None where the windows leave no room.
std::optional<double> AchievementsManager::clear_y() const {
    std::vector<Rect> windows;
    for (const Rect& area : clips_->window_areas()) {
        // Both corners are converted, which brings position and size into the layer's coordinates,
        // where the pop-up is placed.
        const Point top_left = layer_->from_stage({area.x, area.y});
        const Point bottom_right = layer_->from_stage({area.right(), area.bottom()});
        windows.push_back(Rect::between(top_left.x, top_left.y, bottom_right.x, bottom_right.y));
    }

    const Rect shape = popup_->local_bounds();
    // The pop-up's drawing need not start at its origin, so its local offset is added to `y`.
    const auto resting = [&](double y) { return Rect{shape.x, y + shape.y, shape.width, shape.height}; };
    const auto clear = [&](double y) {
        const Rect place = resting(y);
        return place.y >= Stage::area.y && place.bottom() <= Stage::area.bottom() &&
               std::none_of(windows.begin(), windows.end(), [&](const Rect& window) { return window.overlaps(place); });
    };
    std::vector<double> candidates{popup_y};
    for (const Rect& window : windows) {
        // With a window ending at 300 and `shape.y` at -10 this gives 318, which puts the visible
        // top at 308, just 8 below the window. The next line does the same above it.
        candidates.push_back(window.bottom() + window_gap - shape.y);
        candidates.push_back(window.y - window_gap - shape.bottom());
    }
    std::optional<double> nearest;
    for (const double y : candidates) {
        // Each candidate is tested against all windows, as the place beside one may lie under
        // another. On a tie the earlier candidate stays.
        if (clear(y) && (!nearest || std::abs(y - popup_y) < std::abs(*nearest - popup_y))) nearest = y;
    }
    return nearest;
}

void AchievementsManager::show_next() {
    popup_->remove_from_parent();
    if (waiting_.empty()) return;
    // Takes the newest id first, so a pop-up that made way returns before older ones. It is
    // removed before `show` runs, because `show` may push it back.
    const std::string id = std::move(waiting_.back());
    waiting_.pop_back();
    show(id);
}

}  // namespace vantrel
