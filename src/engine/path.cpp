#include "engine/path.h"

namespace vantrel {

Path Path::bending(Point from, const std::vector<Point>& controls, Point to) {
    Path path;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Point end = i + 1 < controls.size() ? midpoint(controls[i], controls[i + 1]) : to;
        path.curves_.push_back({from, controls[i], end});
        from = end;
    }
    return path;
}

Path Path::through(Point from, const std::vector<Point>& points, Point to) {
    Path path;
    if (points.empty()) return path;
    // The way meets the first point parallel to the line between that point's neighbours. Mirroring each
    // control in the point that follows it keeps the direction unbroken from there on.
    Point control = points.front() - ((points.size() > 1 ? points[1] : to) - from) * 0.25;
    for (const Point point : points) {
        path.curves_.push_back({from, control, point});
        control = point * 2 - control;
        from = point;
    }
    path.curves_.push_back({from, control, to});
    return path;
}

Point Path::at(double t) const {
    const double along = t * static_cast<double>(curves_.size());
    const std::size_t index = std::min(static_cast<std::size_t>(along), curves_.size() - 1);
    const Curve& curve = curves_[index];
    const double u = along - static_cast<double>(index);
    return curve.from * ((1 - u) * (1 - u)) + curve.control * (2 * u * (1 - u)) + curve.to * (u * u);
}

}  // namespace vantrel
