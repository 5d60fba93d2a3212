/*
 * Paints a level back to front with Easel, then cuts its tappable things out of the graded result
 * with Cutter. Things to find stay off the canvas, while a difference leaves its usual view on it;
 * both become spots that hold the scenery behind and in front of them. Grading needs the finished
 * canvas, so cutting starts after the last layer. A sprite's colours are solved against the graded
 * backdrop, so that plain drawing over it brings back the picture with the thing in it. Spots keep
 * the order of the layers, and the composition's things inherit it.
 */
#include "bake/level/composition.h"

#include <glib.h>

#include <algorithm>

#include "bake/level/grade.h"
#include "bake/level/staging.h"

namespace vantrel::bake::levels {
namespace {

/// Scenery that is less opaque than this veils a thing; scenery that is more opaque cuts it.
constexpr double veil_limit = .6;
/// Colour distances from which a pixel belongs to a difference's patch, and from which a player sees the difference.
constexpr double patch_distance = 3, seen_distance = 26;
// The least width and height of the ellipse in which a difference can be tapped, in scene units.
constexpr double least_difference_area = 44;

/// A thing while the scene is being painted, with the scenery behind and in front of it kept apart.
struct Spot {
    Thing thing;
    // Left at its default for differing scenery; cut_difference works from `changed` instead.
    Staged staged;
    /// A target once used, or the other half's view of a difference.
    Raster changed;
    // Both cover the same box, so a pixel has the same index in either of them.
    Raster behind, in_front;
};

/// Paints the layers in order. Things to find are left out of the canvas; each remembers what surrounds it.
class Easel {
public:
    explicit Easel(const Level& level) : level_(level), canvas_(level.box()) {}

    void operator()(const Scenery& scenery) { paint(staged(scenery)); }

    // The usual view goes onto the canvas and the changed one into the spot. Trimming both keeps
    // the spot's box down to what is drawn, not the whole level.
    void operator()(const DifferingScenery& differ) {
        add_difference(
            {.thing = {.place = differ.place, .role = Role::difference}, .changed = staged(differ.changed).trimmed()},
            staged(differ.usual).trimmed());
    }

    void operator()(const Prop& prop) {
        Staged staged = stage(prop.pose, level_.light);
        if (prop.role == Role::scenery) return paint(staged.complete);
        Spot spot{.thing = {.place = prop.place, .role = prop.role, .pose = prop.pose}, .staged = staged};
        if (prop.changed) {
            // A target's used form is staged at the origin of its unused form; the changed view of
            // a difference has no origin to keep to.
            const auto origin = prop.role == Role::target ? std::optional(staged.origin) : std::nullopt;
            spot.changed = stage(*prop.changed, level_.light, origin).complete;
        }
        // The spot has its own copy of the staging, so `staged.complete` stays valid although the
        // spot is moved away.
        if (prop.role == Role::difference) return add_difference(std::move(spot), staged.complete);
        surround(spot, staged.complete);
        spots_.push_back(std::move(spot));
    }

    const Raster& canvas() const { return canvas_; }
    std::vector<Spot>& spots() { return spots_; }

private:
    Raster staged(const Scenery& scenery) const { return stage(scenery, level_.drawing, level_.light, level_.box()); }

    // Spots recorded so far lie behind this layer, so it goes in front of them as well as onto the
    // canvas. Things to find don't pass through here and so can't show up in another spot's
    // surroundings.
    void paint(const Raster& layer) {
        canvas_.draw(layer);
        for (Spot& spot : spots_) {
            if (overlap(spot.in_front.box(), layer.box())) spot.in_front.draw(layer);
        }
    }

    void surround(Spot& spot, const Raster& usual) const {
        // The margin leaves room for the softened rim that cut_difference puts around a patch.
        const Box box = united(usual.box(), spot.changed.box()).grown(2);
        spot.behind = canvas_.cropped(box);
        spot.in_front = Raster(box);
    }

    // The order matters: surroundings are taken before the usual view is painted, or it would be
    // part of `behind`, and the spot is added afterwards, or the usual view would land in its own
    // `in_front`.
    void add_difference(Spot spot, const Raster& usual) {
        surround(spot, usual);
        paint(usual);
        spots_.push_back(std::move(spot));
    }

    const Level& level_;
    Raster canvas_;
    std::vector<Spot> spots_;
};

/// Cuts things out of the graded picture.
class Cutter {
public:
    Cutter(const Grade& grade, const Raster& backdrop) : grade_(grade), backdrop_(backdrop) {}

    /// `later` are the things that lie above it.
    Thing cut_thing(const Spot& spot, std::span<const Spot> later) const {
        Thing thing = spot.thing;
        thing.outline = solid_bounds(spot.staged.body);
        thing.bright = spot.staged.bright;
        thing.hidden = sprite(spot, spot.staged.complete);
        if (thing.role == Role::target) thing.used = sprite(spot, spot.changed);
        thing.visible = uncovered(spot, spot.staged.body);
        // Later things reduce the share but not `visible`, so the contrast doesn't depend on them.
        // If 1500 of a body's 2000 square units stay uncovered, the share is .75.
        Raster in_full_scene = thing.visible;
        for (const Spot& other : later) in_full_scene.draw(other.staged.body, 1, CAIRO_OPERATOR_DEST_OUT);
        thing.visible_share = solid_area(in_full_scene) / std::max(1., solid_area(spot.staged.body));
        thing.contrast = contrast(with(spot, spot.staged.complete), thing.visible);
        return thing;
    }

    Thing cut_difference(const Spot& spot) const {
        Thing thing = spot.thing;
        const Raster changed = with(spot, spot.changed);
        thing.visible = unlike_backdrop(changed, seen_distance);
        thing.outline = solid_bounds(thing.visible);
        thing.contrast = contrast(changed, thing.visible);
        // The patch takes in fainter changes than `visible` does. The factor 4 hardens the blurred
        // rim: an alpha of 64 or more is back at 255, so the patch reaches slightly beyond the
        // change.
        Raster mask = blurred(unlike_backdrop(changed, patch_distance), 1).cropped(changed.box());
        for (Pixel& pixel : mask.pixels()) pixel.alpha = std::min(255, pixel.alpha * 4);
        // IN keeps the changed picture's colours where the mask has alpha, scaled by it.
        mask.draw(changed, 1, CAIRO_OPERATOR_IN);
        thing.hidden = mask.trimmed();
        return thing;
    }

private:
    /// The finished picture around the spot, with `layer` at the thing's depth.
    Raster with(const Spot& spot, const Raster& layer) const {
        Raster picture = spot.behind;
        picture.draw(layer);
        picture.draw(spot.in_front);
        return grade_.apply(std::move(picture));
    }

    /// The alpha of `layer` less what opaque scenery covers, over the whole spot.
    static Raster uncovered(const Spot& spot, const Raster& layer) {
        Raster shape = silhouette(layer.cropped(spot.in_front.box()), {});
        for (std::size_t i = 0; i < shape.pixels().size(); ++i) {
            // Scenery of alpha 153 (.6) or less leaves the shape whole; at 204 (.8) half of the
            // shape's alpha remains, and at 255 nothing does.
            const double clear = 1 - spot.in_front.pixels()[i].alpha / 255.;
            shape.pixels()[i].alpha *= std::min(1., clear / (1 - veil_limit));
        }
        return shape;
    }

    /// Solves "sprite over backdrop = picture with the layer" for the sprite's colours.
    Raster sprite(const Spot& spot, const Raster& layer) const {
        // `with` grades its result and the backdrop is graded already, so the two can be compared
        // channel by channel. The colour of a veil in front ends up in the sprite.
        const Raster wanted = with(spot, layer), backdrop = backdrop_.cropped(wanted.box());
        Raster result = uncovered(spot, layer);
        for (std::size_t i = 0; i < result.pixels().size(); ++i) {
            Pixel& pixel = result.pixels()[i];
            // With no backdrop there is nothing to solve against; zero alpha makes the clamp below
            // empty the channels too.
            if (backdrop.pixels()[i].alpha == 0) pixel.alpha = 0;
            for (const auto channel : {&Pixel::red, &Pixel::green, &Pixel::blue}) {
                // Colours are premultiplied. With alpha 128, a backdrop of 200 and a wanted 150,
                // 100 shines through and the sprite gets 50. Clamping to alpha keeps the pixel
                // valid where an exact match would need more.
                const int through = (backdrop.pixels()[i].*channel * (255 - pixel.alpha) + 127) / 255;
                pixel.*channel = std::clamp<int>(wanted.pixels()[i].*channel - through, 0, pixel.alpha);
            }
        }
        return result.trimmed();
    }

    Raster unlike_backdrop(const Raster& picture, double least_distance) const {
        Raster mask = backdrop_.cropped(picture.box());
        for (std::size_t i = 0; i < mask.pixels().size(); ++i) {
            Pixel& pixel = mask.pixels()[i];
            const bool unlike = pixel.alpha != 0 && color_distance(pixel, picture.pixels()[i]) >= least_distance;
            pixel = unlike ? Pixel{.alpha = 255} : Pixel{};
        }
        return mask;
    }

    // Picture and shape must cover the same box, as pixels are matched by index. A shape without
    // solid pixels gives 0.
    double contrast(const Raster& picture, const Raster& shape) const {
        const Raster backdrop = backdrop_.cropped(picture.box());
        double sum = 0, count = 0;
        for (std::size_t i = 0; i < shape.pixels().size(); ++i) {
            if (shape.pixels()[i].alpha < solid_alpha) continue;
            sum += color_distance(picture.pixels()[i], backdrop.pixels()[i]);
            ++count;
        }
        return sum / std::max(1., count);
    }

    const Grade& grade_;
    const Raster& backdrop_;
};

void show_in_images(Element& element, const std::string& address) {
    if (element.tag == "image") element.set("href", address);
    for (Element& child : element.children) show_in_images(child, address);
}

/// Puts a view of the level itself into the final item, which changes neither its shape nor its shadow.
void print_view(Spot& spot, const Level& level, const Raster& backdrop) {
    constexpr double view_pixels = 560;
    const std::string png = encode_png(backdrop.cropped(level.icon).resized(view_pixels / level.icon.width));
    // GLib allocates the text, so g_free has to release it.
    const std::unique_ptr<gchar, void (*)(gpointer)> base64(
        g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size()), g_free);
    show_in_images(spot.thing.pose->figure.drawing.root, std::string("data:image/png;base64,") + base64.get());
    // The drawing has changed since it was staged, so it is staged again, at the same origin to
    // keep it in place.
    spot.staged = stage(*spot.thing.pose, level.light, spot.staged.origin);
}

}  // namespace

Box Thing::difference_area() const {
    // A length of 30 gives 37 and is raised to 44; a length of 100 gives 114.
    const auto span = [](double length) { return std::max(least_difference_area, length * 1.1 + 4); };
    const double width = span(outline.width), height = span(outline.height);
    return {centre().x - width / 2, centre().y - height / 2, width, height};
}

Raster Composition::picture(bool tool_used) const {
    Raster whole = backdrop;
    // Drawn in stored order, so nearer things cover those behind them. A used target replaces its
    // hidden sprite instead of lying over it.
    for (const Thing& thing : things) whole.draw(tool_used && thing.role == Role::target ? thing.used : thing.hidden);
    return whole;
}

Composition compose(const Level& level) {
    Easel easel(level);
    for (const Layer& layer : level.layers) std::visit(easel, layer);
    const Grade grade(level.grade, level.light, easel.canvas());
    Composition composition{.backdrop = grade.apply(easel.canvas())};
    const Cutter cutter(grade, composition.backdrop);
    const std::span<Spot> spots = easel.spots();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Role role = spots[i].thing.role;
        // This needs the graded backdrop and must precede the cut, which reads the staging that it
        // replaces.
        if (role == Role::final_item) print_view(spots[i], level, composition.backdrop);
        Thing thing = role == Role::difference ? cutter.cut_difference(spots[i])
                                               : cutter.cut_thing(spots[i], spots.subspan(i + 1));
        // A target has to show both before and after the tool is used, or it is listed as unseen.
        if (thing.hidden.empty() || thing.outline.empty() || (role == Role::target && thing.used.empty())) {
            composition.unseen.push_back(thing.place);
        } else {
            composition.things.push_back(std::move(thing));
        }
    }
    return composition;
}

}  // namespace vantrel::bake::levels
