#pragma once

#include <vector>

#include "engine/geometry.h"

namespace vantrel {

/// A smooth way made of quadratic curves, each of which takes an equal share of the time.
class Path {
public:
    Path() = default;
    /// Bends towards each control point in turn and passes through the midpoints between them.
    static Path bending(Point from, const std::vector<Point>& controls, Point to);
    /// Passes through each point in turn.
    static Path through(Point from, const std::vector<Point>& points, Point to);

    bool empty() const { return curves_.empty(); }
    /// The point at the share `t` of the way.
    Point at(double t) const;

private:
    struct Curve {
        Point from, control, to;
    };
    std::vector<Curve> curves_;
};

}  // namespace vantrel
