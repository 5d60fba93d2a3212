#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vantrel::bake {

/// Pixels to a unit in baked pictures.
inline constexpr double baked_scale = 2;

/// A rectangle in the units that the art is drawn in.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;

    Box grown(double margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Box&) const = default;
};

/// One premultiplied pixel, laid out as cairo has it on a little-endian machine.
struct Pixel {
    std::uint8_t blue = 0, green = 0, red = 0, alpha = 0;
};

/// A coarse map of where a picture is solid: row by row, run lengths that alternate between empty and solid.
struct HitGrid {
    int columns = 1, rows = 1;
    std::vector<int> runs;
};

using Painter = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;

/// A picture in memory that knows which box of the drawing it covers. Copies are deep.
/// Its pixels lie on a grid through the origin, so rasters of one scale compose without blurring.
class Raster {
public:
    Raster() = default;
    /// Transparent, and covering `box` rounded outwards to whole pixels.
    explicit Raster(Box box, double scale = baked_scale);

    Box box() const;
    double scale() const { return scale_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    /// Row by row, without padding.
    std::span<Pixel> pixels() { return pixels_; }
    std::span<const Pixel> pixels() const { return pixels_; }
    Pixel& at(int column, int row) { return pixels_[row * width_ + column]; }
    const Pixel& at(int column, int row) const { return pixels_[row * width_ + column]; }
    /// The pixel under a point given in units; transparent outside the box.
    Pixel sample(double x, double y) const;

    /// A cairo context that draws on this raster in units. It must not outlive the raster.
    Painter painter();
    /// Makes this raster, at its box, the source of `painter`. It must live until the painting is done.
    void set_as_source(cairo_t* painter) const;
    /// Paints `other` where its box says. CAIRO_OPERATOR_DEST_OUT cuts its shape out instead.
    void draw(const Raster& other, double opacity = 1, cairo_operator_t how = CAIRO_OPERATOR_OVER);

    /// The same pixels, shifted by the nearest whole number of pixels.
    Raster moved(double dx, double dy) const;
    /// The part within `box`, transparent where this raster doesn't reach.
    Raster cropped(Box box) const;
    /// Without its transparent margins; empty when nothing is drawn.
    Raster trimmed() const;
    /// The same box at another number of pixels to the unit, filtered well.
    Raster resized(double scale) const;

    /// Cells of about `cell` units, solid where any pixel's alpha reaches `least_alpha`.
    HitGrid hit_grid(double cell = 3, int least_alpha = 128) const;

private:
    double scale_ = baked_scale;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<Pixel> pixels_;
};

/// Renders the part of `svg` (from `Drawing::svg`) that lies within `box`.
Raster render_svg(const std::string& svg, Box box, double scale = baked_scale);
/// Renders all of `svg`, wherever it lies, and trims it. Giving a box is quicker.
Raster render_svg(const std::string& svg, double scale = baked_scale);

/// Qualities run from 0 to 100. JPEG has no transparency: what is translucent comes out as if over black.
std::string encode_webp(const Raster& raster, int quality = 85);
std::string encode_jpeg(const Raster& raster, int quality = 88);
std::string encode_png(const Raster& raster);
/// The picture stretched over `box`.
Raster decode_webp(const std::string& bytes, Box box);

}  // namespace vantrel::bake
