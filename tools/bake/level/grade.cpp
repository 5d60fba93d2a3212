/*
 * Works out once, on a coarse grid, how light falls over a scene, then grades pictures of that
 * scene from the grid. The constructor samples the blurred bloom and calls lighting_at for each
 * grid point, which fills field_ with gains and additions. After that apply only reads this state:
 * it finds each pixel's place from the picture's box, blends the four samples around it and lays
 * them over saturation and contrast. The grain depends on the place too, so a patch takes the same
 * lighting and specks as the backdrop beneath it.
 */
#include "bake/level/grade.h"

#include <algorithm>
#include <cmath>

namespace vantrel::bake::levels {
namespace {

constexpr double cell_units = 4;
constexpr int cell_pixels = static_cast<int>(cell_units * baked_scale);
constexpr double bloom_radius = 44;
/// The brightness from which things bloom.
constexpr float bloom_threshold = 165;
/// The brightness that contrast leaves as it is.
constexpr float middle_tone = 110;

float brightness(float red, float green, float blue) {
    return .3f * red + .59f * green + .11f * blue;
}

double smooth(double t) {
    t = std::clamp(t, 0., 1.);
    return t * t * (3 - 2 * t);
}

/// Blotches about `size` units across, from -1 to 1.
double mottle(Point point, double size) {
    const int x = static_cast<int>(point.x / size), y = static_cast<int>(point.y / size);
    const int salt = static_cast<int>(size);
    const auto along = [&](int row) {
        return std::lerp<double>(noise(x, row, salt), noise(x + 1, row, salt), smooth(point.x / size - x));
    };
    return std::lerp(along(y), along(y + 1), smooth(point.y / size - y));
}

Raster bloom_of(const Raster& scenery) {
    Raster bright = scenery.resized(1 / cell_units);
    for (Pixel& pixel : bright.pixels()) {
        const float excess = brightness(pixel.red, pixel.green, pixel.blue) - bloom_threshold;
        // Rises from 0 at the threshold to 1 at 255: a brightness of 210 keeps 45 / 90, or half,
        // of its colour.
        const float share = std::max(0.f, excess / (255 - bloom_threshold));
        const auto kept = [share](int value) { return static_cast<std::uint8_t>(value * share); };
        pixel = {kept(pixel.blue), kept(pixel.green), kept(pixel.red), 255};
    }
    return blurred(bright, bloom_radius);
}

template <class Values>
Values between(const Values& from, const Values& to, float t) {
    Values result;
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = from[i] + (to[i] - from[i]) * t;
    return result;
}

}  // namespace

// The grid has two columns and rows more than whole cells, one for a cut-off cell and one to blend
// towards. With 8 pixels to a cell, a width of 17 gives 2 + 2 columns, and its last pixel, in cell
// 2, still finds column 3.
Grade::Grade(const GradeSettings& settings, const Light& light, const Raster& scenery)
    : settings_(settings),
      shadow_(light.shadow),
      box_(scenery.box()),
      columns_(scenery.width() / cell_pixels + 2),
      rows_(scenery.height() / cell_pixels + 2) {
    const Raster bloom = bloom_of(scenery);
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const Point point{column * cell_units, row * cell_units};
            field_.push_back(lighting_at(point, bloom.sample(point.x, point.y)));
        }
    }
}

Grade::Lighting Grade::lighting_at(Point point, Pixel bloom) const {
    // Measured in shares of the box: 0 in the middle, .5 halfway along a side and .71 in a corner.
    // The vignette starts at .25 and would be complete at .8, so a corner gets about 92% of it.
    const double from_middle = std::hypot(point.x / box_.width - .5, point.y / box_.height - .5);
    const double blotches = .03 * mottle(point, 70) + .022 * mottle(point, 23) + .016 * mottle(point, 7);
    const double gain =
        (1 - settings_.vignette * smooth((from_middle - .25) / .55)) * (1 + settings_.texture * blotches);
    Lighting lighting;
    const int bloom_shares[] = {bloom.red, bloom.green, bloom.blue};
    int channel = 0;
    for (const auto share : {&Color::red, &Color::green, &Color::blue}) {
        double own_gain = gain * settings_.tint.*share;
        double added = settings_.bloom * bloom_shares[channel] * .6 + shadow_.*share * 40;
        for (const Glow& glow : settings_.glows) {
            const double dx = (point.x - glow.centre.x) / glow.radius_x, dy = (point.y - glow.centre.y) / glow.radius_y;
            const double amount = glow.strength * smooth(1 - std::sqrt(dx * dx + dy * dy));
            // Light is tinted by the glow's colour, while darkness dims the three channels alike
            // and adds nothing. At the centre, a strength of .4 with a blue of .55 multiplies blue
            // by 1.22 and adds 12.1; a strength of -.4 multiplies every channel by .6.
            own_gain *= 1 + amount * (amount > 0 ? glow.color.*share : 1);
            added += std::max(0., amount) * glow.color.*share * 55;
        }
        lighting[channel] = own_gain;
        lighting[channel++ + 3] = added;
    }
    return lighting;
}

Raster Grade::apply(Raster picture) const {
    const int left = std::lround(picture.box().x * baked_scale), top = std::lround(picture.box().y * baked_scale);
    const float saturation = settings_.saturation, contrast = settings_.contrast, grain = 2.2 * settings_.texture;
    const auto fraction = [](int pixel) { return static_cast<float>(pixel % cell_pixels) / cell_pixels; };
    std::vector<Lighting> line(columns_);
    for (int row = 0; row < picture.height(); ++row) {
        // Stops one pixel short of the last row of samples, so that the row below stays inside
        // field_. Pixels beyond the grid take the lighting of its nearest edge, and fraction gets
        // no negative number.
        const int y = std::clamp(top + row, 0, (rows_ - 1) * cell_pixels - 1);
        const Lighting* above = &field_[y / cell_pixels * columns_];
        for (int i = 0; i < columns_; ++i) line[i] = between(above[i], above[i + columns_], fraction(y));
        for (int column = 0; column < picture.width(); ++column) {
            const int x = std::clamp(left + column, 0, (columns_ - 1) * cell_pixels - 1);
            const Lighting lighting = between(line[x / cell_pixels], line[x / cell_pixels + 1], fraction(x));
            Pixel& pixel = picture.at(column, row);
            const float grey = brightness(pixel.red, pixel.green, pixel.blue);
            const float speck = grain * noise(x / 2, y / 2, 0);
            const auto graded = [&](float value, int channel) {
                // With a saturation of .82 and a contrast of 1.06, a value of 200 over a grey of
                // 110 becomes 183.8, then 188.2.
                value = middle_tone + (grey + (value - grey) * saturation - middle_tone) * contrast;
                value = value * lighting[channel] + lighting[channel + 3] + speck;
                // The clamp must come before the cast, as converting a float that doesn't fit the
                // type is undefined.
                return static_cast<std::uint8_t>(std::clamp(value, 0.f, 255.f));
            };
            pixel = {graded(pixel.blue, 2), graded(pixel.green, 1), graded(pixel.red, 0), 255};
        }
    }
    return picture;
}

}  // namespace vantrel::bake::levels
