#pragma once

#include <optional>
#include <vector>

#include "engine/clip.h"

namespace vantrel {

/// The root of the display tree. It takes the host's pointer input to the clips, moves their timelines on, and
/// knows whether anything has changed since it was last drawn.
class Stage {
public:
    static constexpr Rect area{0, 0, 1024, 768};

    Stage(ClipPtr root, Scheduler& scheduler) : root_(std::move(root)), scope_(scheduler) {}

    /// Its listeners hear every pointer event, wherever it happens.
    const ClipPtr& root() const { return root_; }

    void pointer_move(Point point);
    void pointer_down(Point point);
    /// Only the release of a press that the stage was told of is heard; any other is a move.
    void pointer_up(Point point);
    /// Ends the press where it is, without a click: it has become a pinch, or the system has taken it over.
    void pointer_cancel();
    /// The pointer has left the window, or the finger the screen.
    void pointer_leave();
    /// A step of a two-finger pinch: its horizontal and vertical factor since the previous step.
    Signal<double, double> pinch;

    /// False between touches, and while the mouse is outside the window.
    bool pointer_present() const { return pointer_present_; }
    bool hand_cursor() const;
    /// The topmost clip that would take input at the point; the root when there is none.
    ClipPtr target_at(Point point) const;

    bool needs_drawing() const { return drawn_revision_ != root_->revision_; }
    /// Asks for a new frame although no clip has changed, as when a picture has arrived.
    void invalidate() { root_->changed(); }
    void draw(Canvas& canvas);

    /// Catches up with changes to the tree: starts its timelines, and tells clips that have moved under or away
    /// from a resting pointer.
    void settle();

private:
    /// A clip and its ancestors, innermost first. Held weakly, so that a hovered clip can still be freed.
    using Chain = std::vector<std::weak_ptr<Clip>>;

    void update_hover();
    void dispatch(const Chain& chain, Pointer event);
    void advance_timelines();
    static void collect_playing(const ClipPtr& clip, std::vector<ClipPtr>& playing);

    ClipPtr root_;
    Point pointer_;
    bool pointer_present_ = false;
    Chain hovered_;
    /// Empty while no press is held: a held press has at least the root under it.
    Chain pressed_;
    std::optional<unsigned> drawn_revision_;
    std::optional<unsigned> settled_revision_;
    int ticks_ = 0;
    Task timelines_;
    Scope scope_;
};

}  // namespace vantrel
