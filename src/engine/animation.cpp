/*
 * Plays a sequence of tweens on one clip, working out the pose from the time since the current
 * step began. Animations of the same clip find each other through the clip's list: a step that
 * begins takes the properties it names away from the others.
 */
#include "engine/animation.h"

#include "engine/clip.h"
#include "engine/scheduler.h"

namespace vantrel {
namespace {

// The order must match `pose_properties`, with x and y first, since `apply` relies on those
// positions. `to` wins over x and y, and `scale` over the single axes.
PartialPose targets_of(const Tween& tween) {
    return {tween.to ? tween.to->x : tween.x,
            tween.to ? tween.to->y : tween.y,
            tween.scale ? tween.scale : tween.scale_x,
            tween.scale ? tween.scale : tween.scale_y,
            tween.rotation,
            tween.alpha};
}

Path path_of(const Tween& tween, Point from) {
    if (!tween.to) return {};
    return tween.through.empty() ? Path::bending(from, tween.bending, *tween.to)
                                 : Path::through(from, tween.through, *tween.to);
}

}  // namespace

Animation::Animation(ClipPtr clip, std::vector<Tween> steps)
    : Handler(Calls::many, [this] { advance(); }), clip_(std::move(clip)), steps_(std::move(steps)) {}

void Animation::start() {
    std::erase_if(clip_->animations_, [](const auto& weak) { return weak.expired(); });
    clip_->animations_.push_back(weak_from_this());
    step_start_ = scheduler().now();
    begin_step();
}

void Animation::begin_step() {
    from_ = clip_->pose();
    to_ = targets_of(steps_[step_]);
    path_ = path_of(steps_[step_], clip_->position());
    // Walks a copy, so a change to the clip's list meanwhile cannot upset the loop.
    for (const auto& weak : std::vector(clip_->animations_)) {
        if (const auto other = weak.lock(); other && other.get() != this) other->give_up(to_);
    }
}

void Animation::give_up(const PartialPose& taken) {
    bool lost_any = false;
    for (std::size_t i = 0; i < to_.size(); ++i) {
        if (taken[i] && std::exchange(to_[i], std::nullopt)) lost_any = true;
    }
    // An animation that loses its last property ends without its completion or later steps. A step
    // that had no targets, such as a pause, carries on.
    if (lost_any && to_ == PartialPose{}) end();
}

void Animation::advance() {
    while (pending()) {
        const Tween& tween = steps_[step_];
        const Duration elapsed = scheduler().now() - step_start_;
        const bool done = elapsed >= tween.time;
        // A finished step lands exactly on its target, and a step of zero time never reaches the
        // division.
        apply(done ? 1 : eased(tween.easing, std::chrono::duration<double>(elapsed) / tween.time));
        if (tween.on_update) tween.on_update();
        if (!done || !pending()) return;

        // Taken out first, so that a completion that throws is not run again on the next tick.
        const Action on_complete = std::exchange(steps_[step_].on_complete, nullptr);
        if (step_ + 1 == steps_.size()) end();
        if (on_complete) on_complete();
        if (!pending()) return;
        // Adding the planned time carries lateness over: with steps of 100 and 200 ms, a tick at
        // 250 puts the second step at 150 of 200.
        step_start_ += tween.time;
        ++step_;
        begin_step();
    }
}

void Animation::apply(double progress) {
    Pose pose = clip_->pose();
    for (std::size_t i = 0; i < to_.size(); ++i) {
        if (const auto& target = to_[i])
            pose.*pose_properties[i] = std::lerp(from_.*pose_properties[i], *target, progress);
    }
    // The path holds only while both coordinates are still owned; if one was given up, the other
    // moves in a straight line.
    if (!path_.empty() && to_[0] && to_[1]) {
        const Point point = path_.at(progress);
        pose.x = point.x;
        pose.y = point.y;
    }
    clip_->set_pose(pose);
}

}  // namespace vantrel
