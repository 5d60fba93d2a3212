/*
 * Measures and draws single lines of text. Both start with `shape`, where HarfBuzz turns the UTF-8
 * text into glyphs with positions in ems. Measuring needs just the resulting width, which is
 * remembered per line, while drawing scales the positions to pixels and has FreeType render each
 * glyph into one bitmap.
 */
#include "host/desktop/fonts.h"

#include <freetype/freetype.h>
#include <hb.h>

#include <stdexcept>
#include <unordered_map>

#include "host/desktop/handle.h"

namespace vantrel {
namespace {

/// FreeType counts in 64ths of a pixel.
constexpr double subpixels = 64;
constexpr std::size_t most_remembered_widths = 4096;

// The room around a line's advance box that its ink may take, in ems.
constexpr double ascent = 1.1;
constexpr double descent = 0.35;
constexpr double overhang = 0.15;

/// A glyph and its place in the line, in ems; y points up.
struct PlacedGlyph {
    unsigned index;
    Point position;
};

struct ShapedLine {
    std::vector<PlacedGlyph> glyphs;
    double width = 0;
};

// Only the part of the glyph inside the bitmap is visited, so `left` and `top` may be negative.
// Coverage is added, not overwritten, because neighbouring glyphs can share pixels: 200 and 100
// there make 255, the most a byte holds.
void add_coverage(Bitmap& bitmap, const FT_Bitmap& glyph, int left, int top) {
    const int right = std::min(left + static_cast<int>(glyph.width), bitmap.size.width);
    const int bottom = std::min(top + static_cast<int>(glyph.rows), bitmap.size.height);
    for (int y = std::max(top, 0); y < bottom; ++y) {
        for (int x = std::max(left, 0); x < right; ++x) {
            std::uint8_t* pixel = bitmap.row(y) + x * Bitmap::channels;
            const int coverage = *pixel + glyph.buffer[(y - top) * glyph.pitch + x - left];
            std::fill_n(pixel, Bitmap::channels, std::min(coverage, 255));
        }
    }
}

}  // namespace

/// One font file: HarfBuzz places its glyphs and FreeType draws them.
class Fonts::Face {
public:
    Face(Bundle& bundle, const std::string& path) : file_(bundle.read(path).value_or("")) {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        library_.reset(library);
        FT_Face outlines = nullptr;
        const auto* bytes = reinterpret_cast<const FT_Byte*>(file_.data());
        if (FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(file_.size()), 0, &outlines) != 0)
            throw std::runtime_error("the game's data is missing: " + path);
        outlines_.reset(outlines);

        // The blob and the face may go at the end of the constructor, as the HarfBuzz font keeps
        // references of its own.
        const Handle<hb_blob_t, hb_blob_destroy> blob(
            hb_blob_create(file_.data(), file_.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
        const Handle<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), 0));
        shaper_.reset(hb_font_create(tables.get()));
    }

    /// In ems.
    double width(const std::string& line) {
        // The whole memory is dropped when it has grown too large, which costs no more than
        // shaping the lines again.
        if (widths_.size() > most_remembered_widths) widths_.clear();
        // Widths are in ems, so one entry serves all sizes: 5 ems are 80 pixels at size 16 and 100
        // at size 20.
        const auto [entry, is_new] = widths_.try_emplace(line);
        if (is_new) entry->second = shape(line).width;
        return entry->second;
    }

    LineBitmap rasterise(const std::string& line, double size) {
        const ShapedLine shaped = shape(line);
        const auto pixels = [&](double ems) {
            // The limit is applied before the cast, so a huge line cannot overflow the `int`. At
            // size 16 the overhang of 2.4 pixels becomes 4 and the ascent of 17.6 becomes 19.
            return static_cast<int>(std::min<double>(std::ceil(ems * size) + 1, longest_picture_side));
        };
        const int left = pixels(overhang);
        const int baseline = pixels(ascent);
        // `2 / size` ems are two pixels, which make up for the rounding of `left`. A line of 5 ems
        // at size 16 gets ceil(84.8 + 2) + 1 = 88 pixels.
        Bitmap bitmap({pixels(shaped.width + 2 * overhang + 2 / size), baseline + pixels(descent)});

        // A width of 0 means the same as the height, and a resolution of 0 means 72 dpi, where a
        // point is a pixel.
        FT_Set_Char_Size(outlines_.get(), 0, std::lround(size * subpixels), 0, 0);
        for (const PlacedGlyph& glyph : shaped.glyphs) {
            const Point pen = glyph.position * size;
            if (pen.x > bitmap.size.width) break;
            // The shift keeps the fraction of a pixel, so glyphs are not pushed to whole ones:
            // 10.25 becomes 656.
            FT_Vector shift{std::lround(pen.x * subpixels), std::lround(pen.y * subpixels)};
            FT_Set_Transform(outlines_.get(), nullptr, &shift);
            // Light hinting sharpens the horizontal strokes and leaves all widths alone.
            if (FT_Load_Glyph(outlines_.get(), glyph.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
            const FT_GlyphSlot drawn = outlines_->glyph;
            // `bitmap_left` already includes the shift, so only the line's origin is added.
            // `bitmap_top` counts up from the baseline while rows count down, hence the
            // subtraction.
            add_coverage(bitmap, drawn->bitmap, left + drawn->bitmap_left, baseline - drawn->bitmap_top);
        }
        return {std::move(bitmap), {static_cast<double>(left), static_cast<double>(baseline)}};
    }

private:
    ShapedLine shape(const std::string& line) const {
        const Handle<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
        hb_buffer_add_utf8(buffer.get(), line.data(), static_cast<int>(line.size()), 0, -1);
        // Shaping needs a direction and a script, which are guessed from the text itself.
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(shaper_.get(), buffer.get(), nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
        const double em = outlines_->units_per_EM;
        ShapedLine shaped;
        for (unsigned i = 0; i < count; ++i) {
            // An offset moves this glyph alone; the advance moves all that follow. With 1000 units
            // per em, advances of 500 and 600 put the second glyph at 0.5 and make the width 1.1.
            const Point position{shaped.width + places[i].x_offset / em, places[i].y_offset / em};
            // After shaping, `codepoint` holds the glyph's index in the font and no longer a
            // character.
            shaped.glyphs.push_back({glyphs[i].codepoint, position});
            shaped.width += places[i].x_advance / em;
        }
        return shaped;
    }

    // FreeType and HarfBuzz read these bytes in place. Members are destroyed from the last to the
    // first, so the bytes outlive their users and the face goes before its library.
    std::string file_;
    Handle<FT_LibraryRec_, FT_Done_FreeType> library_;
    Handle<FT_FaceRec_, FT_Done_Face> outlines_;
    Handle<hb_font_t, hb_font_destroy> shaper_;
    std::unordered_map<std::string, double> widths_;
};

Fonts::Fonts(Bundle& bundle)
    : regular_(std::make_unique<Face>(bundle, "fonts/RobotoSlab-Regular.otf")),
      bold_(std::make_unique<Face>(bundle, "fonts/RobotoSlab-Bold.otf")) {}

// Defined here because `unique_ptr` needs the complete `Face` to delete it.
Fonts::~Fonts() = default;

double Fonts::measure(const std::string& line, Font font) {
    return face(font).width(line) * font.size;
}

LineBitmap Fonts::rasterise(const std::string& line, Font font) {
    return face(font).rasterise(line, font.size);
}

}  // namespace vantrel
