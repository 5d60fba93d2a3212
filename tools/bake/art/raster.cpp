/*
 * Draws, measures and reshapes pictures in memory with cairo and librsvg. A `Raster` stores
 * whole-pixel positions: a point in units times the scale, less `left_` and `top_`, is a pixel in
 * its buffer. `painter` and `set_as_source` give cairo that same mapping, so drawing, cropping and
 * resizing line up by position in units. `render_svg` goes through `SvgDocument`, and without a
 * box it first finds the drawing's extent from coarser renderings.
 */
#include "bake/art/raster.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "bake/art/xml.h"
#include "bake/job.h"

namespace vantrel::bake {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// Keeps an edge that lies on a pixel boundary but for rounding errors from gaining a pixel.
constexpr double slack = 1e-6;
/// No drawing reaches farther than this from its origin.
constexpr double farthest_reach = 4096;

// The surface borrows the raster's pixels, so they must stay in place while it is in use.
Surface surface_of(const Raster& raster) {
    // cairo has no read-only surfaces; it doesn't write to a source.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<Pixel*>(raster.pixels().data()));
    return {cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, raster.width(), raster.height(),
                                                raster.width() * int(sizeof(Pixel))),
            cairo_surface_destroy};
}

/// SVG shapes loaded into librsvg, seen through `view`.
class SvgDocument {
public:
    // The viewBox and the viewport are the same box, so a unit in the shapes is a unit on the
    // raster.
    SvgDocument(const std::string& shapes, Box view) : viewport_{view.x, view.y, view.width, view.height} {
        const std::string text =
            "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
            "font-family='Roboto Slab' preserveAspectRatio='none' viewBox='" +
            format_number(view.x) + ' ' + format_number(view.y) + ' ' + format_number(view.width) + ' ' +
            format_number(view.height) + "'>" + shapes + "</svg>";
        // The stream borrows `text` without copying it. That works because loading finishes before
        // the constructor returns.
        GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), std::ssize(text), nullptr);
        handle_.reset(rsvg_handle_new_from_stream_sync(stream, nullptr, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error_));
        // Released before `check`, which may throw.
        g_object_unref(stream);
        check();
    }

    void render(Raster& raster) {
        rsvg_handle_render_document(handle_.get(), raster.painter().get(), &viewport_, &error_);
        check();
    }

private:
    void check() {
        if (!error_) return;
        // The message is copied because clearing the error frees it, and clearing comes before the
        // throw because nothing else would free it.
        const std::string message = error_->message;
        g_clear_error(&error_);
        throw ContentError("the SVG can't be drawn: " + message);
    }

    RsvgRectangle viewport_;
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle_{nullptr, g_object_unref};
    GError* error_ = nullptr;
};

}  // namespace

Raster::Raster(Box box, double scale) : scale_(scale) {
    // An empty box leaves no pixels and a size of zero.
    if (box.empty()) return;
    left_ = int(std::floor(box.x * scale + slack));
    top_ = int(std::floor(box.y * scale + slack));
    // Both edges are rounded before subtracting. At scale 2, an x of 1.25 and a width of 2 span
    // pixels 2.5 to 6.5, which become 2 to 7, so 5 pixels.
    width_ = int(std::ceil((box.x + box.width) * scale - slack)) - left_;
    height_ = int(std::ceil((box.y + box.height) * scale - slack)) - top_;
    pixels_.resize(std::size_t(width_) * height_);
}

Box Raster::box() const {
    // The box after rounding, which can be larger than the one asked for.
    return {left_ / scale_, top_ / scale_, width_ / scale_, height_ / scale_};
}

Pixel Raster::sample(double x, double y) const {
    // Rounds down, not towards zero, or points just left of or above the origin would fall in the
    // wrong pixel: -0.4 belongs to -1, not 0.
    const int column = int(std::floor(x * scale_)) - left_, row = int(std::floor(y * scale_)) - top_;
    return column >= 0 && column < width_ && row >= 0 && row < height_ ? at(column, row) : Pixel{};
}

Painter Raster::painter() {
    Painter painter(cairo_create(surface_of(*this).get()), cairo_destroy);
    // cairo applies the later call to points first, so units are scaled and then shifted by whole
    // pixels. Swapped, the shift would be in units.
    cairo_translate(painter.get(), -left_, -top_);
    cairo_scale(painter.get(), scale_, scale_);
    return painter;
}

void Raster::set_as_source(cairo_t* painter) const {
    cairo_set_source_surface(painter, surface_of(*this).get(), 0, 0);
    // A pattern's matrix leads from the painter's units to the source's pixels. With scale 2 and
    // `left_` 10, x = 6 reads column 2.
    const cairo_matrix_t units_to_pixels{scale_, 0, 0, scale_, double(-left_), double(-top_)};
    cairo_pattern_set_matrix(cairo_get_source(painter), &units_to_pixels);
}

void Raster::draw(const Raster& other, double opacity, cairo_operator_t how) {
    if (empty()) return;
    const Painter context = painter();
    other.set_as_source(context.get());
    cairo_set_operator(context.get(), how);
    cairo_paint_with_alpha(context.get(), opacity);
}

Raster Raster::moved(double dx, double dy) const {
    Raster copy = *this;
    // At scale 2, a dx of 0.3 is 0.6 pixels and becomes one pixel, or half a unit. Nothing is
    // resampled.
    copy.left_ += int(std::lround(dx * scale_));
    copy.top_ += int(std::lround(dy * scale_));
    return copy;
}

Raster Raster::cropped(Box box) const {
    Raster part(box, scale_);
    part.draw(*this);
    return part;
}

Raster Raster::trimmed() const {
    // Starts inside out, so if no pixel is drawn the width stays at or below zero and the crop is
    // empty.
    int left = width_, top = height_, right = 0, bottom = 0;
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            if (at(column, row).alpha == 0) continue;
            left = std::min(left, column);
            right = std::max(right, column + 1);
            top = std::min(top, row);
            // Rows only go up, so this needs no maximum.
            bottom = row + 1;
        }
    }
    return cropped({(left_ + left) / scale_, (top_ + top) / scale_, (right - left) / scale_, (bottom - top) / scale_});
}

Raster Raster::resized(double scale) const {
    Raster result(box(), scale);
    if (empty()) return result;
    const Painter context = result.painter();
    set_as_source(context.get());
    // Padding keeps the edges of an opaque picture opaque.
    cairo_pattern_set_extend(cairo_get_source(context.get()), CAIRO_EXTEND_PAD);
    cairo_paint(context.get());
    return result;
}

HitGrid Raster::hit_grid(double cell, int least_alpha) const {
    // At least one cell each way: 100 pixels at scale 2 with cells of 3 units make 17.
    const auto cells_across = [&](int pixels) { return std::max(1, int(std::lround(pixels / scale_ / cell))); };
    HitGrid grid{cells_across(width_), cells_across(height_)};
    std::vector<bool> solid(std::size_t(grid.columns) * grid.rows);
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            if (at(column, row).alpha < least_alpha) continue;
            // Dividing last keeps the indexes below the number of cells. The row's division must
            // come before multiplying by the columns.
            solid[row * grid.rows / height_ * grid.columns + column * grid.columns / width_] = true;
        }
    }
    // Runs start with an empty one, which may have length 0. An even count of runs therefore means
    // that the current run is solid.
    grid.runs = {0};
    for (const bool is_solid : solid) {
        // Solid, solid, empty, solid gives 0, 2, 1, 1.
        if (is_solid != (grid.runs.size() % 2 == 0)) grid.runs.push_back(0);
        ++grid.runs.back();
    }
    // An odd count ends in an empty run, which says nothing new. With no solid cell, no runs
    // remain, which means never hit.
    if (grid.runs.size() % 2 == 1) grid.runs.pop_back();
    return grid;
}

Raster render_svg(const std::string& svg, Box box, double scale) {
    Raster raster(box, scale);
    // Uses the rounded box, so that the shapes fill the pixel grid exactly.
    if (!raster.empty()) SvgDocument(svg, raster.box()).render(raster);
    return raster;
}

Raster render_svg(const std::string& svg, double scale) {
    // librsvg's own measure leaves out what filters add, so rough renderings find the extent.
    constexpr double rough_scale = 1.0 / 16, finer_scale = 1.0 / 2;
    // Covers 8192 units each way in 512 pixels.
    const Box rough = render_svg(svg, Box{}.grown(farthest_reach), rough_scale).trimmed().box();
    // The margin of four rough pixels, 64 units, makes up for faint edges that the rough rendering
    // lost. The last step does the same with 8 units.
    const Box finer = render_svg(svg, rough.grown(4 / rough_scale), finer_scale).trimmed().box();
    return render_svg(svg, finer.grown(4 / finer_scale), scale).trimmed();
}

}  // namespace vantrel::bake
