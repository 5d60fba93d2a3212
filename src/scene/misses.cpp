/*
 * Marks or shakes at each wrong tap, and notes its time in record, to which both kinds of miss
 * lead. The fourth miss within two seconds brings up a notice that counts down and then fades. The
 * notice runs on a scope of its own, so that it can be restarted without touching marks and
 * shakes.
 */
#include "scene/misses.h"

#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr std::size_t tolerated_misses = 3;
constexpr Duration miss_memory = 2s;
constexpr int notice_seconds = 3;
constexpr Duration notice_fade_time = 1s;
/// In degrees from the rest angle.
constexpr double shake_swings[]{20, -17, 14, -11, 8, -5, 2, 0};
constexpr Duration swing_time = 75ms;

}  // namespace

Misses::Misses(GameData& shared, ClipPtr marks_layer, ClipPtr notice_layer)
    : Component(shared),
      marks_layer_(std::move(marks_layer)),
      notice_layer_(std::move(notice_layer)),
      notice_(library().make("TooManyClicks")),
      notice_scope_(runtime().scheduler) {}

Misses::~Misses() {
    marks_layer_->remove_children();
    notice_layer_->remove_children();
}

void Misses::miss(Point pt) {
    const ClipPtr mark = marks_layer_->add(library().make("MistakeAnim"));
    mark->set_position(marks_layer_->from_stage(pt));
    mark->play();
    mark->on_frame(scope, mark->total_frames(), [mark] { mark->remove_from_parent(); });
    play_sound("wrong_click");
    record();
}

void Misses::premature_tap(const ClipPtr& target) {
    // A target resting at 30 degrees swings to 50, 13, 44 and so on, and the last swing of 0
    // brings it back to 30.
    if (!target_angle_) target_angle_ = std::trunc(target->rotation());
    std::vector<Tween> swings;
    for (const double swing : shake_swings) swings.push_back({.time = swing_time, .rotation = *target_angle_ + swing});
    scope.animate_steps(target, std::move(swings));
    play_sound("wrong_inventory");
    record();
}

void Misses::record() {
    play_sound("wrong_click");
    // The loop below stops at the newest time at the latest, so times_ stays filled from the first
    // miss until forget, and any() relies on that.
    times_.push_back(runtime().now());
    while (times_.back() - times_.front() > miss_memory) times_.pop_front();
    if (times_.size() > tolerated_misses) show_notice();
}

void Misses::show_notice() {
    // A miss may come while an older notice fades out, and that fade would remove the new one when
    // it ends.
    notice_scope_.clear();
    notice_layer_->add(notice_);
    notice_->set_input(Input::whole);
    notice_->set_alpha(0);
    notice_scope_.animate(notice_, {.time = notice_fade_time, .alpha = 1});
    update_language();
    count_down(notice_seconds);
}

void Misses::count_down(int seconds) {
    notice_->field("timeout_txt")->set_text(std::to_string(seconds));
    if (seconds > 0) {
        notice_scope_.delay(1s, [this, seconds] { count_down(seconds - 1); });
        return;
    }
    // This ends blocking(), so the player can tap again while the notice fades.
    notice_->set_input(Input::none);
    notice_scope_.animate(
        notice_, {.time = notice_fade_time, .alpha = 0, .on_complete = [this] { notice_->remove_from_parent(); }});
}

void Misses::update_language() {
    utils().update_text(notice_->field("txt"), {"game_play", "too_many_clicks", "1"});
}

}  // namespace vantrel
