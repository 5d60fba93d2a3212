/*
 * Turns raw pointer input into events for chains of clips, and runs timelines on every second
 * frame tick. Each pointer call first brings `hovered_` up to date through `update_hover`; a press
 * copies that chain to `pressed_`, which a release compares with the chain then under the pointer.
 * The root's revision number tells `settle` and `needs_drawing` whether the tree has changed.
 * `settle` starts the shared timeline task when a visible clip plays, and `advance_timelines`
 * cancels it when none is left.
 */
#include "engine/stage.h"

#include <utility>

#include "engine/scheduler.h"

namespace vantrel {
namespace {

constexpr int timeline_frames_per_second = 30;
constexpr int ticks_per_timeline_frame = Scheduler::frames_per_second / timeline_frames_per_second;

/// The clips of `chain` that are in `other`, or those that are not.
std::vector<std::weak_ptr<Clip>> sifted(std::vector<std::weak_ptr<Clip>> chain,
                                        const std::vector<std::weak_ptr<Clip>>& other, bool in_other) {
    // Clips already freed compare equal to each other here; `dispatch` skips them in any case.
    std::erase_if(chain, [&](const auto& clip) {
        const auto same = [&](const auto& candidate) { return candidate.lock() == clip.lock(); };
        return std::any_of(other.begin(), other.end(), same) != in_other;
    });
    return chain;
}

}  // namespace

ClipPtr Stage::target_at(Point point) const {
    const Clip* hit = root_->clip_at(point, root_->matrix(), true);
    return hit ? std::const_pointer_cast<Clip>(hit->shared_from_this()) : root_;
}

void Stage::dispatch(const Chain& chain, Pointer event) {
    // Locked first, so that the ancestors still hear of an event whose listener removes them.
    std::vector<ClipPtr> clips;
    for (const auto& weak : chain) clips.push_back(weak.lock());
    for (const ClipPtr& clip : clips) {
        if (clip && clip->listeners_) clip->listeners_->pointer[static_cast<std::size_t>(event)].emit(pointer_);
    }
}

void Stage::update_hover() {
    Chain chain;
    if (pointer_present_) {
        for (Clip* clip = target_at(pointer_).get(); clip; clip = clip->parent())
            chain.push_back(clip->weak_from_this());
    }
    // Stored before any event goes out, so listeners see the new state. Moving between two
    // children of one parent sends `out` to the first and `over` to the second, while the parent
    // hears neither.
    const Chain before = std::exchange(hovered_, chain);
    dispatch(sifted(before, chain, false), Pointer::out);
    dispatch(sifted(chain, before, false), Pointer::over);
}

void Stage::pointer_move(Point point) {
    // Worked out before the position is overwritten. A pointer that has just arrived counts as
    // moved even at its old position.
    const bool moved = !pointer_present_ || point != pointer_;
    pointer_ = point;
    pointer_present_ = true;
    update_hover();
    if (moved) dispatch(hovered_, Pointer::move);
}

void Stage::pointer_down(Point point) {
    pointer_move(point);
    pressed_ = hovered_;
    dispatch(pressed_, Pointer::down);
}

void Stage::pointer_up(Point point) {
    pointer_move(point);
    // No clip heard of a press outside the game or of one already ended, so none is told of its release.
    if (pressed_.empty()) return;
    // A click goes to the clips that were under both press and release: pressing one button and
    // releasing on its neighbour clicks just their common ancestors. This is settled before `up`
    // is sent, as its listeners may change what is hovered.
    const Chain clicked = sifted(hovered_, std::exchange(pressed_, {}), true);
    dispatch(hovered_, Pointer::up);
    dispatch(clicked, Pointer::click);
}

void Stage::pointer_cancel() {
    const bool pressing = !std::exchange(pressed_, {}).empty();
    pointer_leave();
    if (!pressing) return;
    // Only drags, which listen at the root, hear of the release.
    dispatch({root_}, Pointer::up);
}

// Leaves `pressed_` alone, so a press held while the pointer is away can still be released.
void Stage::pointer_leave() {
    pointer_present_ = false;
    update_hover();
}

bool Stage::hand_cursor() const {
    return std::any_of(hovered_.begin(), hovered_.end(), [](const auto& weak) {
        const ClipPtr clip = weak.lock();
        return clip && clip->hand_cursor_;
    });
}

void Stage::draw(Canvas& canvas) {
    // Noted before drawing, so a change made meanwhile still asks for another frame.
    drawn_revision_ = root_->revision_;
    canvas.set_clip(area);
    root_->draw(canvas, {}, {}, area);
}

void Stage::collect_playing(const ClipPtr& clip, std::vector<ClipPtr>& playing) {
    // Skips the whole subtree, so timelines inside a hidden clip stand still.
    if (!clip->visible_) return;
    if (clip->playing_) playing.push_back(clip);
    for (const ClipPtr& child : clip->children_) collect_playing(child, playing);
}

void Stage::settle() {
    if (settled_revision_ == root_->revision_) return;
    update_hover();
    // Read after the hover events, so changes made by their listeners count as settled too.
    settled_revision_ = root_->revision_;
    if (timelines_.pending()) return;
    std::vector<ClipPtr> playing;
    collect_playing(root_, playing);
    if (playing.empty()) return;
    ticks_ = 0;
    timelines_ = scope_.each_frame([this] { advance_timelines(); });
}

void Stage::advance_timelines() {
    ticks_ = (ticks_ + 1) % ticks_per_timeline_frame;
    if (ticks_ != 0) return;
    std::vector<ClipPtr> playing;
    collect_playing(root_, playing);
    // Without this the frame tick would keep a listener, and the host could not sleep.
    if (playing.empty()) timelines_.cancel();
    for (const ClipPtr& clip : playing) clip->advance_timeline();
}

}  // namespace vantrel
