#include "scene/zoom_manager.h"

namespace vantrel {
namespace {

constexpr double min_scale = 1;
constexpr double max_scale = 4;
constexpr double min_step = 0.8;
constexpr double max_step = 1.2;
/// Lets a pinch that undoes another come back to the limit in spite of rounding.
constexpr double scale_tolerance = 1e-9;

/// The whole units by which a picture must move along one axis to close the gap beside it.
double correction(double position, double side, double scale) {
    return std::trunc(std::clamp(position, side - side * scale, 0.0) - position);
}

}  // namespace

void ZoomManager::pinch(double factor_x, double factor_y, Point pivot) {
    const double step = std::clamp(std::sqrt(factor_x * factor_y), min_step, max_step);
    const double scale = zoom_scale() * step;
    if (!(scale >= min_scale - scale_tolerance && scale <= max_scale + scale_tolerance)) return;
    const Point center = view()->parent()->from_stage(pivot);
    view()->set_scale(scale < min_scale + scale_tolerance ? min_scale : scale);
    view()->set_position(center + (view()->position() - center) * step);
    correct_image_location();
}

void ZoomManager::pan(Point offset) {
    view()->move_by({std::trunc(offset.x), std::trunc(offset.y)});
    correct_image_location();
}

void ZoomManager::correct_image_location() {
    view()->move_by({correction(view()->x(), picture_.width, zoom_scale()),
                     correction(view()->y(), picture_.height, zoom_scale())});
}

}  // namespace vantrel
