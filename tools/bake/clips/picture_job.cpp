/*
 * Makes jobs that render SVG into images, and reads the pictures back from what they baked. A
 * picture's job stores two files under the key of its recipe, the WebP image and a row of numbers
 * from describe; take_picture finds them by that key and must read the numbers in the order in
 * which describe wrote them.
 */
#include "bake/clips/picture_job.h"

#include <algorithm>
#include <sstream>

#include "bake/files.h"

namespace vantrel::bake {
namespace {

constexpr double icon_size = 256;

Raster render(const Recipe& recipe) {
    if (!recipe.crop) return render_svg(recipe.svg, recipe.scale);
    // Filters see nothing beyond what is rendered, which would fray the picture's edge.
    constexpr double bleed = 16;
    return render_svg(recipe.svg, recipe.crop->grown(bleed), recipe.scale).cropped(*recipe.crop);
}

// An empty grid and no grid are different results: the first answers Hit::none, the second leaves
// just the box. A shape of 200 by 50 gets cells of 5, one of 160 by 50 cells of 3.
std::optional<HitGrid> hit_grid(const Raster& raster, Recipe::Hit hit) {
    if (hit == Recipe::Hit::none) return HitGrid{};
    if (hit == Recipe::Hit::box) return std::nullopt;
    constexpr double large = 160, fine_cell = 3, coarse_cell = 5;
    const Box box = raster.box();
    const HitGrid grid = raster.hit_grid(std::max(box.width, box.height) > large ? coarse_cell : fine_cell);
    // A full grid of 4 by 3 cells has the runs 0 and 12. It tells no more than the box, so it is
    // dropped.
    const bool solid = grid.runs == std::vector{0, grid.columns * grid.rows};
    return solid ? std::nullopt : std::optional(grid);
}

/// The picture's box and then its hit grid, if it has one, as a row of numbers.
std::string describe(const Raster& raster, Recipe::Hit hit) {
    std::ostringstream text;
    text.precision(12);
    const Box box = raster.box();
    text << box.x << ' ' << box.y << ' ' << box.width << ' ' << box.height;
    if (const auto grid = hit_grid(raster, hit)) {
        text << ' ' << grid->columns << ' ' << grid->rows;
        for (const int run : grid->runs) text << ' ' << run;
    }
    return text.str();
}

}  // namespace

// A field added to Recipe has to be added here, or recipes that differ only in it would share a
// key.
std::string Recipe::key() const {
    std::ostringstream settings;
    settings << scale << ' ' << quality << ' ' << int(hit);
    if (crop) settings << ' ' << crop->x << ' ' << crop->y << ' ' << crop->width << ' ' << crop->height;
    return digest(settings.str() + svg);
}

Job picture_job(std::string name, std::string place, const Recipe& recipe) {
    const std::string key = recipe.key();
    // The job keeps copies, as it may run after the recipe is gone. The place is not among its
    // inputs, so a change of place alone doesn't call for a new bake.
    return {std::move(name), key, [recipe, key, place = std::move(place)] {
                const Raster raster = render(recipe);
                if (raster.empty()) throw ContentError(place + ": <art> draws nothing");
                return Files{{key + ".webp", encode_webp(raster, recipe.quality)},
                             {key + ".shape", describe(raster, recipe.hit)}};
            }};
}

std::optional<Picture> take_picture(const std::string& key, Files& files) {
    auto bytes = files.extract(key + ".webp"), shape = files.extract(key + ".shape");
    if (!bytes || !shape) return std::nullopt;
    Picture picture{std::move(bytes.mapped())};
    std::istringstream text(shape.mapped());
    text >> picture.box.x >> picture.box.y >> picture.box.width >> picture.box.height;
    // When describe had no grid to write, the numbers end after the box and hit is left alone.
    if (HitGrid grid; text >> grid.columns >> grid.rows) {
        for (int run = 0; text >> run;) grid.runs.push_back(run);
        picture.hit = std::move(grid);
    }
    return picture;
}

Job icon_job(const std::string& svg) {
    return {"interface/icon", svg, [svg] {
                return Files{{"icon.png", encode_png(render_svg(svg, {0, 0, icon_size, icon_size}, 1))}};
            }};
}

}  // namespace vantrel::bake
