/*
 * Follows one press at a time, and each new press starts from a fresh state. A pinch rules out
 * both tap and pan until the next press.
 */
#include "scene/picture_input.h"

namespace vantrel {
namespace {

constexpr double pan_threshold = 20;

}  // namespace

// The centre serves as pivot for a pinch that comes before any press.
PictureInput::PictureInput(GameData& shared, ClipPtr tap_area, ZoomManager& zoom)
    : Widget(shared, std::move(tap_area)), zoom_(zoom), press_{.pt = view()->to_stage(shared.level_center())} {
    view()->on(scope, Pointer::down, [this](Point pt) { press_ = {.down = true, .pt = pt, .prev_pt = pt}; });
    view()->on(scope, Pointer::move, [this](Point pt) { move(pt); });
    view()->on(scope, Pointer::out, [this] { press_.down = false; });
    view()->on(scope, Pointer::up, [this](Point pt) {
        if (std::exchange(press_.down, false) && press_.click_enable) send(PICTURE_TAP, {pt});
    });
    // Only a touch screen pinches, wherever the game runs.
    runtime().stage.pinch.connect(scope, [this](double factor_x, double factor_y) {
        zoom_.pinch(factor_x, factor_y, press_.pt);
        press_.click_enable = false;
        press_.zoom = true;
    });
}

void PictureInput::move(Point pt) {
    if (!press_.down || press_.zoom) return;
    // The previous point moves on even below the threshold, so a pan starts with the latest step
    // and no jump. Two steps of (6, 4) add up to 20 and still leave a tap; on an unzoomed picture,
    // longer drags do too.
    const Point step = pt - std::exchange(press_.prev_pt, pt);
    press_.delta_move += std::abs(step.x) + std::abs(step.y);
    if (press_.delta_move <= pan_threshold || zoom_.zoom_scale() <= 1) return;
    press_.click_enable = false;
    zoom_.pan(step);
}

}  // namespace vantrel
