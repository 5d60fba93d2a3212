/*
 * Decides which points of pictures and plain areas count as hit, in the clip's own coordinates,
 * and draws both kinds.
 */
#include "engine/shapes.h"

namespace vantrel {

// Expects a brightness from 0 to 1 and drops the fraction: 255 at 0.5 gives 127.
Color dimmed(Color color, double brightness) {
    const auto dim = [&](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * brightness); };
    return {dim(color.red), dim(color.green), dim(color.blue)};
}

bool Image::own_shape_covers(Point local) const {
    const Rect& box = shape_.box;
    if (!box.contains(local)) return false;
    if (!shape_.hit) return true;
    const HitGrid& grid = *shape_.hit;
    const int column = static_cast<int>((local.x - box.x) / box.width * grid.columns);
    const int row = static_cast<int>((local.y - box.y) / box.height * grid.rows);
    // Counts the edges up to and including this cell; an odd count means solid. With edges 2 and
    // 5, cell 4 has one behind it and is solid, cell 5 has two and is empty.
    const auto next_edge = std::upper_bound(grid.edges.begin(), grid.edges.end(), row * grid.columns + column);
    return (next_edge - grid.edges.begin()) % 2 == 1;
}

void Image::draw_own(Canvas& canvas, const Matrix& matrix, Paint paint) const {
    canvas.draw_picture(*shape_.picture, shape_.box, matrix, paint);
}

bool Area::own_shape_covers(Point local) const {
    const Rect& box = shape_.box;
    if (!box.contains(local)) return false;
    const Point offset = local - box.center();
    // Scaling by the box turns the ellipse into a circle of radius 0.5, so a corner, at about
    // 0.71, misses.
    return !shape_.round || std::hypot(offset.x / box.width, offset.y / box.height) <= 0.5;
}

void Area::draw_own(Canvas& canvas, const Matrix& matrix, Paint paint) const {
    if (shape_.color) canvas.fill_rect(shape_.box, matrix, dimmed(*shape_.color, paint.brightness), paint.alpha);
}

}  // namespace vantrel
