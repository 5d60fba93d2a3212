/*
 * Supplies the box and pixel arithmetic for painting and judging levels: bounds and areas of solid
 * pixels, blurring, recolouring, transforming and comparing. Pixels hold premultiplied colour, so
 * a recoloured channel has to stay within its alpha. Lengths and areas are in scene units, and a
 * raster's scale converts them to and from pixels. The raster functions return their result and
 * leave the caller's raster as it was.
 */
#include "bake/level/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vantrel::bake::levels {
namespace {

/// Averages each column over `reach` pixels up and down, and writes the result with rows and columns swapped.
void blur_and_transpose(std::span<const Pixel> from, std::span<Pixel> to, int width, int height, int reach) {
    // One running sum per column and channel, so the work per pixel doesn't grow with `reach`.
    std::vector<std::array<int, 4>> sums(width);
    const auto add_row = [&](int row, int sign) {
        // Rows outside the picture add nothing while the divisor stays the same, so colour fades
        // out towards the edges.
        if (row < 0 || row >= height) return;
        for (int column = 0; column < width; ++column) {
            const Pixel pixel = from[row * width + column];
            auto& sum = sums[column];
            sum = {sum[0] + sign * pixel.blue, sum[1] + sign * pixel.green, sum[2] + sign * pixel.red,
                   sum[3] + sign * pixel.alpha};
        }
    };
    const float share = 1.f / (2 * reach + 1);
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): no sum is negative, and lround is slow for every pixel.
    const auto mean = [share](int sum) { return static_cast<std::uint8_t>(sum * share + .5f); };
    // Sums the rows ahead of the first one, so that the loop below has to add just one row and
    // drop one per step. With a reach of 2, row 3 adds row 5 and drops row 0, which leaves rows 1
    // to 5.
    for (int row = 0; row < reach; ++row) add_row(row, 1);
    for (int row = 0; row < height; ++row) {
        add_row(row + reach, 1);
        add_row(row - reach - 1, -1);
        for (int column = 0; column < width; ++column) {
            const auto& sum = sums[column];
            to[column * height + row] = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
        }
    }
}

}  // namespace

Color read_color(const Element& element, std::string_view name, Color fallback) {
    // The fallback stands in for an absent attribute, not for one that can't be read.
    const auto color = element.has(name) ? parse_color(element.get(name)) : fallback;
    if (!color) element.fail(std::string(name) + " is not a colour");
    return *color;
}

void set_color(cairo_t* painter, Color color, double opacity) {
    cairo_set_source_rgba(painter, color.red, color.green, color.blue, opacity);
}

Point centre_of(Box box) {
    return {box.x + box.width / 2, box.y + box.height / 2};
}

Box united(Box one, Box other) {
    // This lets a default box start a running union, as in `transformed`.
    if (one.empty()) return other;
    if (other.empty()) return one;
    const double x = std::min(one.x, other.x), y = std::min(one.y, other.y);
    return {x, y, std::max(one.x + one.width, other.x + other.width) - x,
            std::max(one.y + one.height, other.y + other.height) - y};
}

bool overlap(Box one, Box other) {
    // The comparisons are strict, so boxes that merely share an edge don't overlap.
    return one.x < other.x + other.width && other.x < one.x + one.width && one.y < other.y + other.height &&
           other.y < one.y + one.height;
}

Box solid_bounds(const Raster& raster) {
    Raster solid = raster;
    for (Pixel& pixel : solid.pixels()) {
        // Soft edges and faint shadows are cleared first, or trimming would count them in.
        if (pixel.alpha < solid_alpha) pixel = {};
    }
    return solid.trimmed().box();
}

double solid_area(const Raster& raster) {
    const auto count = std::ranges::count_if(raster.pixels(), [](Pixel pixel) { return pixel.alpha >= solid_alpha; });
    // At scale 2, 400 pixels are 100 square units.
    return count / (raster.scale() * raster.scale());
}

Raster blurred(const Raster& raster, double radius) {
    if (raster.empty()) return raster;
    constexpr int passes = 2;
    // At radius 6 and scale 2 each pass reaches 6 pixels, and the raster grows by 12 pixels, or 6
    // units. The minimum of 1 keeps a tiny radius from having no effect.
    const int reach = std::max(1, static_cast<int>(std::lround(radius * raster.scale() / passes)));
    Raster result = raster.cropped(raster.box().grown(passes * reach / raster.scale()));
    std::vector<Pixel> turned(result.pixels().size());
    for (int pass = 0; pass < passes; ++pass) {
        blur_and_transpose(result.pixels(), turned, result.width(), result.height(), reach);
        // Takes the swapped width and height, averages along the other axis and turns the picture
        // upright again.
        blur_and_transpose(turned, result.pixels(), result.height(), result.width(), reach);
    }
    return result;
}

Raster silhouette(Raster raster, Color color) {
    for (Pixel& pixel : raster.pixels()) {
        const auto share = [&](double value) { return static_cast<std::uint8_t>(value * pixel.alpha); };
        pixel = {share(color.blue), share(color.green), share(color.red), pixel.alpha};
    }
    return raster;
}

Raster hue_shifted(Raster raster, double degrees) {
    if (degrees == 0) return raster;
    // A rotation about the grey axis.
    const double angle = degrees * std::numbers::pi / 180;
    const double common = (1 - std::cos(angle)) / 3, skew = std::sin(angle) / std::numbers::sqrt3;
    // The three weights add up to 1, so greys stay as they are. At 120 degrees they are 0, 0 and
    // 1, which turns red into green.
    const double own = std::cos(angle) + common, next = common - skew, previous = common + skew;
    for (Pixel& pixel : raster.pixels()) {
        const auto turn = [&](int first, int second, int third) {
            const double value = own * first + next * second + previous * third;
            // A turned channel can fall below zero or exceed alpha, which a premultiplied pixel
            // can't hold.
            return static_cast<std::uint8_t>(std::clamp<double>(value, 0, pixel.alpha));
        };
        pixel = {turn(pixel.blue, pixel.red, pixel.green), turn(pixel.green, pixel.blue, pixel.red),
                 turn(pixel.red, pixel.green, pixel.blue), pixel.alpha};
    }
    return raster;
}

Raster transformed(const Raster& raster, const cairo_matrix_t& matrix) {
    if (raster.empty()) return raster;
    const Box box = raster.box();
    Box reach;
    for (Point corner : {Point{box.x, box.y}, Point{box.x + box.width, box.y}, Point{box.x, box.y + box.height},
                         Point{box.x + box.width, box.y + box.height}}) {
        cairo_matrix_transform_point(&matrix, &corner.x, &corner.y);
        // A bare corner has no size and would be left out of the union; growing it also leaves a
        // margin for soft edges.
        reach = united(reach, Box{corner.x, corner.y, 0, 0}.grown(1));
    }
    Raster result(reach, raster.scale());
    {
        // The block ends the painter's life before `result` is returned.
        const Painter painter = result.painter();
        cairo_transform(painter.get(), &matrix);
        raster.set_as_source(painter.get());
        cairo_paint(painter.get());
    }
    return result;
}

double color_distance(Pixel one, Pixel other) {
    const double red = one.red - other.red, green = one.green - other.green, blue = one.blue - other.blue;
    // The weights add up to 1, so black against white gives 255. Alpha isn't compared.
    return std::sqrt(.35 * red * red + .45 * green * green + .2 * blue * blue);
}

}  // namespace vantrel::bake::levels
