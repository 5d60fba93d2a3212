/*
 * Draws posed figures and pieces of scenery as pixels at their place in a scene, with their
 * shadows. For a prop, `stage` renders the figure around the origin, measures its solid outline
 * and moves it to where its stance puts it; then it shades the figure, cuts it at the waterline
 * and lays it over what `surroundings` paints. The helpers that run after the move work in scene
 * coordinates, with y growing downwards, so they can take the direction of the light from a body's
 * own position.
 */
#include "bake/level/staging.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel::bake::levels {
namespace {

/// How much of its height a prop keeps when it lies flat.
constexpr double foreshortening = .66;
/// The share of a floating prop that is under water.
constexpr double draught = .2;

/// The figure with the centre of its box on the origin.
Raster render_figure(const Pose& pose, double size, double rotation, double squash) {
    const double scale = size / figure_box;
    // SVG applies these from right to left: the box's centre goes to the origin, then come size
    // and flip, rotation, and last the squash, so a lying prop is flattened along the scene's
    // vertical however it is turned.
    const std::string transform = "scale(1 " + format_number(squash) + ") rotate(" + format_number(rotation) +
                                  ") scale(" + format_number(pose.flipped ? -scale : scale) + " " +
                                  format_number(scale) + ") translate(" + format_number(-figure_box / 2) + " " +
                                  format_number(-figure_box / 2) + ")";
    const Drawing& drawing = pose.figure.drawing;
    const Element group{"g", {{"transform", transform}}, drawing.root.children};
    // A turned square reaches about .71 of its side from the centre, so a margin of `size` around
    // the origin holds the box at any rotation.
    return hue_shifted(render_svg(drawing.svg(group), Box{}.grown(size)).trimmed(), pose.hue);
}

/// The way that light travels at `point`, as a unit vector.
Point light_direction(const Light& light, Point point) {
    const double dx = point.x - light.from.x, dy = point.y - light.from.y;
    const double length = std::hypot(dx, dy);
    // This close to the light there is no usable direction, and the length may be zero, so light
    // falls straight down.
    return length < 1 ? Point{0, 1} : Point{dx / length, dy / length};
}

/// Where the centre of the figure's box must lie, given the `outline` that it has around the origin.
Point origin_for(const Pose& pose, Box outline) {
    const double x = pose.at.x - centre_of(outline).x;
    // For an outline that starts at y = -40 and is 90 high, with the prop at y = 300: `on` gives
    // 250, which puts the bottom edge at 300; `afloat` gives 268, which leaves 72 of the 90 above
    // the water; `hang` gives 340, which puts the top edge at 300.
    switch (pose.stance) {
        case Stance::on:
            return {x, pose.at.y - outline.y - outline.height};
        case Stance::afloat:
            return {x, pose.at.y - outline.y - outline.height * (1 - draught)};
        case Stance::hang:
            return {x, pose.at.y - outline.y};
        default:
            return {x, pose.at.y - centre_of(outline).y};
    }
}

/// Tints the edge of `body` that faces along `offset`.
void tint_edge(Raster& body, const Raster& soft_shape, Point offset, Color color, double opacity) {
    // The shape moved back by `offset` erases the silhouette except for a strip on the offset's
    // side: {0, 4} leaves about 4 units at the bottom. ATOP keeps the body's own alpha, so the
    // tint can't spill past the outline. `soft_shape` may be `body` itself, since the strip is
    // finished before the body is drawn on.
    Raster edge = silhouette(body, color);
    edge.draw(soft_shape.moved(-offset.x, -offset.y), 1, CAIRO_OPERATOR_DEST_OUT);
    body.draw(edge, opacity, CAIRO_OPERATOR_ATOP);
}

/// Gives a flat figure a lit and a shaded side.
Raster modelled(Raster body, const Pose& pose, const Light& light) {
    const Point way = light_direction(light, pose.at);
    const double depth = std::clamp(pose.size * .07, 1.5, 9.);
    const Raster soft_shape = blurred(body, depth * 1.4);
    // Shade goes to the side that the light travels towards, the thin bright rim to the side it
    // comes from.
    tint_edge(body, soft_shape, {way.x * depth, way.y * depth}, light.shadow, light.strength * .8);
    tint_edge(body, body, {-way.x * 1.2, -way.y * 1.2}, light.color, light.strength * .7);
    if (pose.stance == Stance::on) tint_edge(body, soft_shape, {0, depth}, light.shadow, light.strength * .45);
    if (pose.veil_share > 0) body.draw(silhouette(body, pose.veil), pose.veil_share, CAIRO_OPERATOR_ATOP);
    return body;
}

// The scaling is undone before the caller strokes, so lines keep an even width. Neither radius may
// be zero, as cairo can't invert such a matrix. The new sub-path avoids a line from the previous
// point.
void add_ellipse(cairo_t* painter, Point centre, double radius_x, double radius_y) {
    cairo_save(painter);
    cairo_translate(painter, centre.x, centre.y);
    cairo_scale(painter, radius_x, radius_y);
    cairo_new_sub_path(painter);
    cairo_arc(painter, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(painter);
}

// The downward shift stays between .1 and .9 of `lift`, so the shadow falls downwards even when
// lit from below. With a lift of 10, light from straight above moves it by (0, 9), light from the
// left by (9, 5).
Raster drop_shadow(const Raster& body, const Light& light, double lift) {
    const Point way = light_direction(light, centre_of(body.box()));
    return blurred(silhouette(body, light.shadow), lift).moved(way.x * lift * .9, (way.y * .4 + .5) * lift);
}

/// The dark patch under the part of the prop that touches the ground.
Raster contact_shadow(const Raster& body, Box outline, const Light& light) {
    const double foot_y = outline.y + outline.height;
    const Box foot =
        solid_bounds(body.cropped({outline.x, foot_y - outline.height * .2, outline.width, outline.height * .2}));
    // A thin stem still gets a patch that suits the whole prop: a foot 20 wide under an outline
    // 100 wide gives max(11.6, 34) + 1 = 35, and from that a thickness of 5.95.
    const double radius = std::max(foot.width * .58, outline.width * .34) + 1;
    const double thickness = std::clamp(radius * .17, 2., 13.);
    const Point centre{centre_of(foot).x + light_direction(light, centre_of(foot)).x * radius * .2,
                       foot_y - thickness * .35};
    Raster patch(Box{centre.x - radius, centre.y - thickness, 2 * radius, 2 * thickness}, body.scale());
    {
        const Painter painter = patch.painter();
        add_ellipse(painter.get(), centre, radius, thickness);
        set_color(painter.get(), light.shadow, 1);
        cairo_fill(painter.get());
    }
    return blurred(patch, thickness);
}

/// The prop's shape laid along the ground, away from the light.
Raster ground_shadow(const Raster& body, Box outline, const Light& light) {
    const double foot_y = outline.y + outline.height - 2;
    const double lean = light_direction(light, centre_of(outline)).x * .85;
    const double squash = light.behind ? -.36 : .24;
    // Points at `foot_y` stay put; one that is h above it moves h * lean sideways and h * squash
    // up. For h = 100, .24 lays it 24 up, behind the prop, and -.36 lays it 36 down, in front.
    const cairo_matrix_t laid{1, 0, -lean, squash, lean * foot_y, foot_y * (1 - squash)};
    return blurred(transformed(silhouette(body, light.shadow), laid), 2 + outline.height * .03);
}

// The string ends 3 units below the first solid pixel in a narrow strip at its x, or below the
// outline's top if that strip is empty. The body is drawn later and covers the end.
void draw_string(Raster& under, const Raster& body, const Pose& pose, Box outline) {
    const Box top = solid_bounds(body.cropped({pose.at.x - 2, outline.y, 4, outline.height}));
    const Painter painter = under.painter();
    cairo_move_to(painter.get(), pose.at.x, pose.tied_y);
    cairo_line_to(painter.get(), pose.at.x, (top.empty() ? outline.y : top.y) + 3);
    for (const auto& [width, color] : {std::pair{2.2, Color{.2, .13, .08}}, std::pair{1., Color{.78, .66, .45}}}) {
        cairo_set_line_width(painter.get(), width);
        set_color(painter.get(), color, 1);
        cairo_stroke_preserve(painter.get());
    }
    cairo_new_path(painter.get());
    add_ellipse(painter.get(), {pose.at.x, pose.tied_y}, 2.4, 2.4);
    set_color(painter.get(), {.55, .42, .2}, 1);
    cairo_fill(painter.get());
}

void draw_water_marks(Raster& under, const Raster& body, const Pose& pose, Box outline) {
    constexpr double squash = -.5;
    // Mirrors the body at the waterline with half its height: what is 40 above lands 20 below. The
    // body must already be cut there, or its submerged part would appear above the water.
    under.draw(blurred(transformed(body, {1, 0, 0, squash, 0, pose.at.y * (1 - squash)}), 3), .32);
    const Painter painter = under.painter();
    cairo_set_line_width(painter.get(), 1.3);
    for (int ring = 0; ring < 3; ++ring) {
        const double radius = outline.width * (.5 + .14 * ring) + 1;
        add_ellipse(painter.get(), pose.at, radius, radius * .14);
        set_color(painter.get(), {1, 1, 1}, .5 - .16 * ring);
        cairo_stroke(painter.get());
    }
}

Raster surroundings(const Raster& body, const Pose& pose, const Light& light) {
    const Box outline = solid_bounds(body);
    Raster under(united(outline.grown(pose.size + 16), Box{pose.at.x, pose.tied_y, 0, 0}.grown(4)));
    const double darkness = light.strength * (1 - pose.veil_share);
    if (pose.shadow == Shadow::wall) {
        const double lift = std::clamp(pose.size * (pose.stance == Stance::pin ? .06 : .1), 2., 14.);
        under.draw(drop_shadow(body, light, lift), darkness);
    }
    if (pose.shadow == Shadow::ground) under.draw(ground_shadow(body, outline, light), darkness * .8);
    if (pose.shadow != Shadow::none) {
        const double contact = std::min(1., darkness * 1.5);
        if (pose.stance == Stance::on) under.draw(contact_shadow(body, outline, light), contact);
        if (pose.stance == Stance::lie) under.draw(drop_shadow(body, light, 3), contact);
    }
    if (pose.stance == Stance::hang) draw_string(under, body, pose, outline);
    if (pose.stance == Stance::afloat) draw_water_marks(under, body, pose, outline);
    return under;
}

}  // namespace

Staged stage(const Pose& pose, const Light& light, std::optional<Point> origin) {
    const Raster figure =
        render_figure(pose, pose.size, pose.rotation, pose.stance == Stance::lie ? foreshortening : 1);
    const Box outline = solid_bounds(figure);
    Staged staged{.origin = origin.value_or(origin_for(pose, outline))};
    staged.bright = staged.body = staged.complete = figure.moved(staged.origin.x, staged.origin.y);
    // Without solid pixels there is no edge to shade and no foot to stand on, so the three
    // pictures stay as they are.
    if (outline.empty()) return staged;
    staged.body = modelled(staged.bright, pose, light);
    if (pose.stance == Stance::afloat) {
        const Box box = staged.body.box();
        // Cutting before the shading would make the waterline an edge, and it would be tinted like
        // one.
        staged.body = staged.body.cropped({box.x, box.y, box.width, pose.at.y - box.y});
    }
    staged.complete = surroundings(staged.body, pose, light);
    staged.complete.draw(staged.body);
    staged.complete = staged.complete.trimmed();
    return staged;
}

Raster portrait(const Pose& pose, double size) {
    // A first rendering measures the drawing, so that the second can bring its longer side to
    // `size`: a drawing that fills half its box is rendered at twice the size. The 1 avoids a
    // division by zero for an empty one.
    const Box outline = render_figure(pose, figure_box, 0, 1).box();
    const Raster figure = render_figure(pose, size * figure_box / std::max({outline.width, outline.height, 1.}), 0, 1);
    const Point centre = centre_of(figure.box());
    return figure.moved(-centre.x, -centre.y);
}

Raster stage(const Scenery& scenery, const Drawing& drawing, const Light& light, Box box) {
    const std::string svg = drawing.svg(scenery.shapes);
    // What is blurred needs no fine pixels, and coarse ones are much quicker.
    constexpr double coarse_scale = .5, coarse_from_blur = 5;
    if (scenery.blur > 0) {
        const double scale = scenery.blur >= coarse_from_blur ? coarse_scale : baked_scale;
        // The margin lets shapes just outside the box blur into it. Blurred scenery gets no
        // shadow, whatever its lift.
        return blurred(render_svg(svg, box.grown(scenery.blur), scale).trimmed(), scenery.blur);
    }
    if (scenery.lift <= 0) return render_svg(svg, box);
    const Raster body = render_svg(svg, box).trimmed();
    if (body.empty()) return body;
    const Raster shadow = drop_shadow(body.resized(coarse_scale), light, scenery.lift);
    // The shadow reaches beyond the body's box, so the canvas has to hold both.
    Raster complete(united(body.box(), shadow.box()));
    complete.draw(shadow, std::min(1., light.strength * 1.2));
    complete.draw(body);
    return complete;
}

}  // namespace vantrel::bake::levels
