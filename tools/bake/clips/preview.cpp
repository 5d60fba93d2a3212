/*
 * Draws poses of symbols side by side on one sheet. preview has render draw each pose, sets the
 * pictures in rows, and paints them on the sheet once its size is known. SymbolPainter walks a
 * symbol's children and goes down into nested clips, applying mask, opacity and placement for the
 * current frame, while TextBlock fits and paints a text. They share one cairo context, so a
 * child's clip and transformation are undone by save and restore before the next is drawn.
 */
#include "bake/clips/preview.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "bake/art/color.h"
#include "bake/art/xml.h"

namespace vantrel::bake {
namespace {

constexpr double line_height = 1.25, baseline = 0.99, shadow_drop = 0.07, outline_width = 0.16;  // in ems
constexpr int least_text_percent = 70;
constexpr double sheet_width = 1400, sheet_gap = 12, farthest_reach = 3000;

void set_color(cairo_t* painter, const std::string& text) {
    const Color color = parse_color(text).value_or(Color{});
    cairo_set_source_rgb(painter, color.red, color.green, color.blue);
}

void add_rectangle(cairo_t* painter, const Box& box) {
    cairo_rectangle(painter, box.x, box.y, box.width, box.height);
}

// The curves lead from 0 to 1 as t does. At t = 0.25, in gives 0.0625, out 0.4375 and in_out
// 0.15625; other names give t itself.
double eased(double t, const std::string& ease) {
    if (ease == "in") return t * t;
    if (ease == "out") return t * (2 - t);
    return ease == "in_out" ? t * t * (3 - 2 * t) : t;
}

// Blends the two keys around the frame that set the property; the keys must be in order of frame.
// With x at 10 in frame 1 and 30 in frame 11, frame 6 has t = 0.5: 20 when linear, or 15 if the
// later key eases in. Before the first such key its value holds, and after the last one that
// one's.
double value_at(const Child& child, const std::string& property, double authored, int frame) {
    const Key* before = nullptr;
    for (const Key& key : child.keys) {
        if (!key.values.contains(property)) continue;
        if (key.frame >= frame) {
            if (!before) return key.values.at(property);
            const double t = double(frame - before->frame) / (key.frame - before->frame);
            return std::lerp(before->values.at(property), key.values.at(property), eased(t, key.ease));
        }
        before = &key;
    }
    return before ? before->values.at(property) : authored;
}

/// A text broken into lines at the largest size that fits its box.
class TextBlock {
public:
    // Tries sizes from 100 percent down to 70 in steps of 2, until one fits. A text of size 20
    // thus shrinks to 14 at the least, and if that is still too big, fits_ stays false. The
    // painter keeps the font of the last attempt, which draw relies on.
    TextBlock(cairo_t* painter, const Text& text, const std::string& wording) : painter_(painter), text_(text) {
        cairo_select_font_face(painter, "Roboto Slab", CAIRO_FONT_SLANT_NORMAL,
                               text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        for (int percent = 100; percent >= least_text_percent && !fits_; percent -= 2) {
            lay_out(wording, text.size * percent / 100);
        }
    }

    // The stroke is centred on the edges of the letters, and the fill painted over it hides the
    // inner half: at size 50 the outline is 8 wide, of which 4 show. A text that doesn't fit gets
    // a red frame around its box.
    void draw() const {
        if (!text_.shadow.empty()) fill(text_.shadow, shadow_drop * size_);
        if (!text_.outline.empty()) {
            add_outlines(0);
            cairo_set_line_join(painter_, CAIRO_LINE_JOIN_ROUND);
            stroke(text_.outline, outline_width * size_);
        }
        fill(text_.color, 0);
        if (fits_) return;
        add_rectangle(painter_, text_.box);
        stroke("#f00", 2);
    }

private:
    void lay_out(const std::string& wording, double size) {
        size_ = size;
        cairo_set_font_size(painter_, size);
        lines_.clear();
        for (const std::string& paragraph : split(wording, "\n")) {
            std::string line;
            for (const std::string& word : split(paragraph, " ")) {
                // A word too wide for the box still gets a line of its own, and the check below
                // then finds that the text doesn't fit.
                if (text_.wrap && !line.empty() && width(line + ' ' + word) > text_.box.width) {
                    lines_.push_back(std::exchange(line, ""));
                }
                line += line.empty() ? word : ' ' + word;
            }
            lines_.push_back(line);
        }
        fits_ = height() <= text_.box.height &&
                std::ranges::all_of(lines_, [&](const std::string& line) { return width(line) <= text_.box.width; });
    }

    double width(const std::string& line) const {
        cairo_text_extents_t extents;
        cairo_text_extents(painter_, line.c_str(), &extents);
        return extents.x_advance;
    }

    double height() const { return double(lines_.size()) * line_height * size_; }

    void add_outlines(double drop) const {
        const Box& box = text_.box;
        // The part of the free width that goes to the left of a line: with 60 free, a
        // right-aligned line starts 60 in and a centred one 30.
        const double share = text_.align == "left" ? 0 : text_.align == "right" ? 1 : 0.5;
        double y = box.y + drop + baseline * size_ + (text_.valign == "top" ? 0 : (box.height - height()) / 2);
        for (const std::string& line : lines_) {
            cairo_move_to(painter_, box.x + share * (box.width - width(line)), y);
            cairo_text_path(painter_, line.c_str());
            y += line_height * size_;
        }
    }

    void fill(const std::string& color, double drop) const {
        add_outlines(drop);
        set_color(painter_, color);
        cairo_fill(painter_);
    }

    void stroke(const std::string& color, double width) const {
        set_color(painter_, color);
        cairo_set_line_width(painter_, width);
        cairo_stroke(painter_);
    }

    cairo_t* painter_;
    const Text& text_;
    double size_ = 0;
    bool fits_ = false;
    std::vector<std::string> lines_;
};

/// Draws symbols on a raster. Nested clips stand on their first frame, or keep pace with the top one if they play.
class SymbolPainter {
public:
    SymbolPainter(const Library& library, const std::string& language, Raster& target)
        : library_(library), language_(language), owner_(target.painter()), painter_(owner_.get()) {}

    void draw(const Symbol& symbol, int frame) {
        for (const Child& child : symbol.children) {
            if (!child.visible || (child.frames && (frame < child.frames->first || frame > child.frames->last)))
                continue;
            cairo_save(painter_);
            // The mask is placed by the symbol, not by the child, so it has to clip before place
            // moves the axes.
            if (!child.mask.empty()) clip_to(*std::ranges::find(symbol.children, child.mask, &Child::name), frame);
            const double alpha = value_at(child, "alpha", child.alpha, frame);
            // A group is faded as a whole, so overlapping parts of the child don't show through
            // one another.
            if (alpha < 1) cairo_push_group(painter_);
            if (place(child, frame)) std::visit([&](const auto& content) { draw(content, frame); }, child.content);
            if (alpha < 1) {
                cairo_pop_group_to_source(painter_);
                cairo_paint_with_alpha(painter_, alpha);
            }
            cairo_restore(painter_);
        }
    }

private:
    /// False for a child that is scaled to nothing.
    bool place(const Child& child, int frame) {
        const double scale_x = value_at(child, "scale_x", child.scale_x, frame);
        const double scale_y = value_at(child, "scale_y", child.scale_y, frame);
        // A scale of zero has no inverse and would put the cairo context into a lasting error
        // state.
        if (scale_x == 0 || scale_y == 0) return false;
        // Cairo applies the last call first: the content is scaled, then turned, then moved.
        cairo_translate(painter_, value_at(child, "x", child.x, frame), value_at(child, "y", child.y, frame));
        cairo_rotate(painter_, value_at(child, "rotation", child.rotation, frame) * std::numbers::pi / 180);
        cairo_scale(painter_, scale_x, scale_y);
        return true;
    }

    void clip_to(const Child& mask, int frame) {
        add_boxes(mask, frame);
        cairo_clip(painter_);
    }

    // Adds the boxes of the areas and pictures within a child to the path. Cairo keeps the path
    // apart from the state that restore brings back, so they survive it. Nested symbols count as
    // on frame 1, and texts add nothing.
    void add_boxes(const Child& child, int frame) {
        cairo_save(painter_);
        if (place(child, frame)) {
            if (const auto* area = std::get_if<Area>(&child.content)) add_rectangle(painter_, area->box);
            if (const auto* picture = std::get_if<PictureRef>(&child.content)) {
                add_rectangle(painter_, library_.pictures[picture->index].box);
            }
            if (const auto* nested = std::get_if<SymbolRef>(&child.content)) {
                for (const Child& part : library_.symbols.at(nested->name).children) add_boxes(part, 1);
            }
        }
        cairo_restore(painter_);
    }

    void draw(const SymbolRef& nested, int frame) {
        const Symbol& symbol = library_.symbols.at(nested.name);
        // Frames count from 1: with 10 frames, frame 23 becomes 22 % 10 + 1 = 3.
        draw(symbol, symbol.play ? (frame - 1) % symbol.frames + 1 : 1);
    }

    void draw(const PictureRef& reference, int) {
        const Picture& picture = library_.pictures[reference.index];
        const Raster raster = decode_webp(picture.bytes, picture.box);
        raster.set_as_source(painter_);
        cairo_paint(painter_);
        // Makes the painter let go of the raster, which ends with this call.
        cairo_set_source_rgb(painter_, 0, 0, 0);
    }

    void draw(const Area& area, int) {
        if (area.color.empty()) return;
        add_rectangle(painter_, area.box);
        set_color(painter_, area.color);
        cairo_fill(painter_);
    }

    void draw(const Text& text, int) {
        TextBlock(painter_, text, text.wordings.contains(language_) ? text.wordings.at(language_) : text.text).draw();
    }

    const Library& library_;
    const std::string& language_;
    Painter owner_;
    cairo_t* painter_;
};

Raster render(const Library& library, const Pose& pose, const std::string& language, double scale) {
    if (!library.symbols.contains(pose.symbol)) throw ContentError("there is no symbol " + pose.symbol);
    const Symbol& symbol = library.symbols.at(pose.symbol);
    // A label wins over a number. Text that is neither becomes 0, which the check below refuses.
    const int frame =
        symbol.labels.contains(pose.frame) ? symbol.labels.at(pose.frame) : int(parse_number(pose.frame).value_or(0));
    if (frame < 1 || frame > symbol.frames) throw ContentError(pose.symbol + " has no frame " + pose.frame);

    const auto render_within = [&](Box box, double pixels_per_unit) {
        Raster raster(box, pixels_per_unit);
        SymbolPainter(library, language, raster).draw(symbol, frame);
        return raster.trimmed();
    };
    // A coarse pass over a wide area finds where the symbol draws, and the second renders just
    // that part at full scale. The margin of 12 units, or 3 coarse pixels, takes in edges that the
    // first pass missed, and trimmed removes what stays empty.
    return render_within(render_within(Box{}.grown(farthest_reach), 0.25).box().grown(sheet_gap), scale);
}

}  // namespace

Raster preview(const Library& library, const std::vector<Pose>& poses, const std::string& language, double scale) {
    std::vector<Raster> pictures;
    double x = 0, y = 0;
    Box filled;
    for (const Pose& pose : poses) {
        const Raster picture = render(library, pose, language, scale);
        const Box box = picture.box();
        // A picture that would pass the sheet's width starts a new row below all that is filled:
        // after one 1200 wide, x is 1212, and 300 more make 1512. The first in a row stays even
        // when it is too wide.
        if (x > 0 && x + box.width > sheet_width) std::tie(x, y) = std::pair(0.0, filled.height + sheet_gap);
        pictures.push_back(picture.moved(x - box.x, y - box.y));
        filled = {0, 0, std::max(filled.width, x + box.width), std::max(filled.height, y + box.height)};
        x += box.width + sheet_gap;
    }
    Raster sheet(filled.grown(sheet_gap), scale);
    std::ranges::fill(sheet.pixels(), Pixel{.blue = 0x68, .green = 0x70, .red = 0x6c, .alpha = 0xff});
    for (const Raster& picture : pictures) sheet.draw(picture);
    return sheet;
}

}  // namespace vantrel::bake
