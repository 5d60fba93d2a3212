/*
 * Does the plane arithmetic for placing, measuring and hitting things, in small value types
 * without shared state. The y axis points down, which is why positive angles turn clockwise. A
 * rectangle without positive width and height counts as empty, and intersections use that to
 * report that nothing is shared. Matrices carry points and rectangles from inner to outer
 * coordinates, chain by multiplication and lead back through their inverse.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel {

struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
};

constexpr Point midpoint(Point a, Point b) {
    return (a + b) * 0.5;
}

inline double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// The nearest whole number, halves upward (also below zero, unlike std::round).
inline double round_half_up(double value) {
    // -2.5 becomes floor(-2.0) = -2, where std::round would give -3.
    return std::floor(value + 0.5);
}

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(Size, Size) = default;
};

/// The uniform scale at which `content` just fits into `box`.
inline double scale_to_fit(Size content, Size box) {
    // Content without an extent has no ratio to take, so it keeps its scale and nothing is divided
    // by zero.
    if (content.width <= 0 || content.height <= 0) return 1;
    // The tighter side decides: 200 by 100 in a box of 100 by 100 gives min(0.5, 1) = 0.5.
    return std::min(box.width / content.width, box.height / content.height);
}

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;

    // The edges are not sorted: a right edge left of the left one gives a negative width.
    static constexpr Rect between(double left, double top, double right, double bottom) {
        return {left, top, right - left, bottom - top};
    }

    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr Size size() const { return {width, height}; }
    constexpr Point center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges are outside, so a point on the border of two adjoining rectangles
    // belongs to just one.
    constexpr bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    constexpr bool overlaps(const Rect& other) const { return !intersected(other).empty(); }

    // Spans 0 to 10 and 20 to 25 give left 20 and right 10, a width of -10 and thus an empty
    // result.
    constexpr Rect intersected(const Rect& other) const {
        return between(std::max(x, other.x), std::max(y, other.y), std::min(right(), other.right()),
                       std::min(bottom(), other.bottom()));
    }

    /// An empty rectangle adds nothing to a union.
    constexpr Rect united(const Rect& other) const {
        if (other.empty()) return *this;
        if (empty()) return other;
        return between(std::min(x, other.x), std::min(y, other.y), std::max(right(), other.right()),
                       std::max(bottom(), other.bottom()));
    }
};

/// An affine transformation: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Scales, then turns clockwise, then moves.
    static Matrix placing(Point position, double scale_x, double scale_y, double degrees) {
        if (degrees == 0) return {scale_x, 0, 0, scale_y, position.x, position.y};
        const double radians = degrees * std::numbers::pi / 180;
        const double sin = std::sin(radians);
        const double cos = std::cos(radians);
        // At 90 degrees and scale 1 the point (1, 0) lands on (0, 1), below the origin.
        return {cos * scale_x, sin * scale_x, -sin * scale_y, cos * scale_y, position.x, position.y};
    }

    constexpr Point operator()(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The upright rectangle around the transformed one.
    Rect operator()(const Rect& rect) const {
        const Point center = (*this)(rect.center());
        // Absolute values keep the extent positive under mirroring and turning. A 10 by 4
        // rectangle turned by 90 degrees measures 4 by 10.
        const double width = std::abs(a * rect.width) + std::abs(c * rect.height);
        const double height = std::abs(b * rect.width) + std::abs(d * rect.height);
        return {center.x - width / 2, center.y - height / 2, width, height};
    }

    /// `inner` first, then this one.
    constexpr Matrix operator*(const Matrix& inner) const {
        // The inner offset passes through this matrix too: doubling after a move by 5 gives tx = 2
        // * 5 = 10.
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,  //
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,  //
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    // The comparison is exact, so a nearly flat matrix still counts as invertible and its inverse
    // has huge entries.
    constexpr bool invertible() const { return a * d != b * c; }

    /// The identity for a matrix that flattens everything.
    constexpr Matrix inverted() const {
        if (!invertible()) return {};
        const double det = a * d - b * c;
        // The offset undoes the move in scaled units: a = d = 2 with tx = 10 gives tx = -20 / 4 =
        // -5, so 10 returns to 0.
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
};

}  // namespace vantrel
