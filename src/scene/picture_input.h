#pragma once

#include "scene/zoom_manager.h"

namespace vantrel {

struct PointParams {
    Point pt;
};

inline constexpr EventType<PointParams> PICTURE_TAP{"PICTURE_TAP"};

/// Tells a tap on the picture from a drag and a pinch. Taps go out as PICTURE_TAP; the others move the zoom.
class PictureInput final : public Widget {
public:
    PictureInput(GameData& shared, ClipPtr tap_area, ZoomManager& zoom);

private:
    struct Press {
        bool down = false;
        /// Where it began, which is also the pivot of a pinch.
        Point pt;
        Point prev_pt;
        /// The sum of its horizontal and vertical moves.
        double delta_move = 0;
        /// The release still counts as a tap.
        bool click_enable = true;
        bool zoom = false;
    };

    void move(Point pt);

    ZoomManager& zoom_;
    Press press_;
};

}  // namespace vantrel
