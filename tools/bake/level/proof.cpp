/*
 * Draws the proofs on pictures already scaled to one pixel to the unit, so boxes in scene units
 * serve directly as pixel coordinates.
 */
#include "bake/level/proof.h"

namespace vantrel::bake::levels {
namespace {

constexpr double grid_step = 100;

void outline(cairo_t* painter, Box box, Color color) {
    cairo_rectangle(painter, box.x, box.y, box.width, box.height);
    cairo_set_line_width(painter, 2);
    set_color(painter, color, 1);
    cairo_stroke(painter);
}

void draw_grid(cairo_t* painter, Box box) {
    // One loop serves both directions because a level is wider than it is high; lines below its
    // bottom edge fall outside. All bars go into one path and are filled once, so the crossings
    // are no brighter than the rest.
    for (double at = grid_step; at < box.width; at += grid_step) {
        cairo_rectangle(painter, at, 0, 1, box.height);
        cairo_rectangle(painter, 0, at, box.width, 1);
    }
    set_color(painter, {1, 1, 1}, .25);
    cairo_fill(painter);
}

}  // namespace

Raster plain_proof(const Level& level, const Composition& composition) {
    const Raster picture = composition.picture().resized(1);
    if (level.head.kind != Kind::differences) return picture;
    // The halves touch at 516, without the divider that the baked scene puts between them.
    Raster halves({0, 0, scene_width, 2 * half_height}, 1);
    halves.draw(composition.backdrop.resized(1));
    halves.draw(picture.moved(0, half_height));
    return halves;
}

Raster marked_proof(const Level& level, const Composition& composition) {
    Raster proof = composition.picture(true).resized(1);
    {
        const Painter painter = proof.painter();
        draw_grid(painter.get(), level.box());
        outline(painter.get(), level.icon, {.3, .7, 1});
        for (const Thing& thing : composition.things) {
            // Green marks things and differences, and magenta the tool, the target and the final
            // item.
            const bool ordinary = thing.role == Role::thing || thing.role == Role::difference;
            outline(painter.get(), thing.role == Role::difference ? thing.difference_area() : thing.outline,
                    ordinary ? Color{.2, 1, .2} : Color{1, .2, 1});
        }
    }
    return proof;
}

}  // namespace vantrel::bake::levels
