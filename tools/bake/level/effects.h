#pragma once

#include <string_view>

#include "bake/art/color.h"
#include "bake/art/raster.h"
#include "bake/art/xml.h"

namespace vantrel::bake::levels {

struct Point {
    double x = 0, y = 0;
};

/// A pixel counts as part of a shape from this alpha on.
inline constexpr int solid_alpha = 128;

Color read_color(const Element& element, std::string_view name, Color fallback);
void set_color(cairo_t* painter, Color color, double opacity);

/// A repeatable number from -1 to 1.
inline float noise(int x, int y, int salt) {
    std::uint32_t hash = x * 0x9e3779b1u + y * 0x85ebca77u + salt * 0xc2b2ae3du;
    hash = (hash ^ hash >> 15) * 0x2c1b3c6du;
    hash = (hash ^ hash >> 13) * 0x297a2d39u;
    return static_cast<float>(hash >> 16) / 32767.5f - 1;
}

Point centre_of(Box box);
/// The least box around both; an empty box is left out.
Box united(Box one, Box other);
bool overlap(Box one, Box other);
/// The least box around the solid pixels.
Box solid_bounds(const Raster& raster);
/// In square units.
double solid_area(const Raster& raster);

/// Softened over about `radius` units, and grown to hold the result.
Raster blurred(const Raster& raster, double radius);
Raster silhouette(Raster raster, Color color);
Raster hue_shifted(Raster raster, double degrees);
Raster transformed(const Raster& raster, const cairo_matrix_t& matrix);
/// How unlike two pixels look, from 0 to 255.
double color_distance(Pixel one, Pixel other);

}  // namespace vantrel::bake::levels
