/*
 * Breaks a text into lines that fit a box, sets it smaller when they do not, and draws it with an
 * optional outline and shadow. The layout is made on first use and kept, and height, bounds and
 * drawing read that one result. A change of text or size first notes where the old block begins,
 * then drops the layout, so the next reader lays out the new text from the same top edge.
 */
#include "engine/text_field.h"

#include "engine/shapes.h"
#include "engine/strings.h"

namespace vantrel {
namespace {

// In shares of the font size.
constexpr double line_height = 1.25;
constexpr double baseline = 0.98;
constexpr double shadow_drop = 0.07;
constexpr double outline_width = 0.07;

// The sizes tried after the full one run from 95 down to 70 percent, at most six more layouts.
constexpr int smallest_percent = 70;
constexpr int shrink_step_percent = 5;

constexpr double diagonal = std::numbers::sqrt2 / 2;
constexpr Point outline_directions[] = {
    {1, 0},  {diagonal, diagonal},   {0, 1},  {-diagonal, diagonal},
    {-1, 0}, {-diagonal, -diagonal}, {0, -1}, {diagonal, -diagonal},
};

// Falls back from the language asked for to English, and then to the plain text.
const std::string& wording(const TextShape& shape, const std::string& language) {
    auto found = shape.wordings.find(language);
    if (found == shape.wordings.end()) found = shape.wordings.find("en");
    return found == shape.wordings.end() ? shape.text : found->second;
}

double share_of_room_on_the_left(TextShape::Align align) {
    if (align == TextShape::Align::center) return 0.5;
    return align == TextShape::Align::left ? 0 : 1;
}

}  // namespace

TextField::TextField(ClipContext& context, TextShape shape) : Clip(context), shape_(std::move(shape)) {}

// Must run before shape_ is altered: block_top() may have to lay out the old text to find its top.
// From the second change on it returns the top already fixed.
void TextField::start_changing() {
    fixed_top_ = block_top();
    layout_.reset();
    changed();
}

void TextField::set_text(std::string text) {
    if (shape_.wordings.empty() && text == shape_.text) return;
    start_changing();
    shape_.wordings.clear();
    shape_.text = std::move(text);
}

void TextField::set_font_size(double size) {
    if (size == shape_.font.size) return;
    start_changing();
    shape_.font.size = size;
}

const TextField::Layout& TextField::layout() const {
    const std::string& language = context().language;
    // The language matters only to a text with wordings, which is laid out anew once the context's
    // language differs.
    if (layout_ && (shape_.wordings.empty() || layout_->language == language)) return *layout_;

    const std::string& text = wording(shape_, language);
    Layout layout = lay_out(text, shape_.font);
    for (int percent = 100 - shrink_step_percent; !layout.fits && percent >= smallest_percent;
         percent -= shrink_step_percent) {
        layout = lay_out(text, {shape_.font.size * percent / 100, shape_.font.bold});
    }
    return layout_.emplace(std::move(layout));
}

TextField::Layout TextField::lay_out(const std::string& text, Font font) const {
    Layout layout{.language = context().language, .text = text, .font = font};
    for (const std::string& paragraph : split(text, '\n')) break_paragraph(std::string(trimmed(paragraph)), layout);

    // Shrinking alone leaves the height of a single line as it is, so that it stays centred without being moved.
    const auto lines = static_cast<double>(layout.lines.size());
    // At size 20 one line needs 25 units. Shrunk to 14 it needs 17, but the block keeps its height
    // of 25.
    const double needed = std::floor(lines * font.size * line_height);
    layout.height = lines > 1 ? needed : std::floor(shape_.font.size * line_height);
    layout.fits =
        needed <= shape_.box.height && std::all_of(layout.lines.begin(), layout.lines.end(),
                                                   [&](const Line& line) { return line.width <= shape_.box.width; });
    return layout;
}

void TextField::break_paragraph(const std::string& paragraph, Layout& layout) const {
    const auto measured = [&](std::string text) {
        const double width = context().typesetter.measure(text, layout.font);
        return Line{std::move(text), width};
    };
    Line line = measured(paragraph);
    if (shape_.wrap && line.width > shape_.box.width) {
        line = {};
        for (const std::string& word : split(paragraph, ' ')) {
            Line longer = measured(line.text.empty() ? word : line.text + ' ' + word);
            // Words are added until the line grows too wide; the last one then starts the next
            // line. A word wider than the box by itself is not split, so the layout does not fit
            // and a smaller size is tried.
            if (longer.width > shape_.box.width && !line.text.empty()) {
                layout.lines.push_back(std::move(line));
                longer = measured(word);
            }
            line = std::move(longer);
        }
    }
    layout.lines.push_back(std::move(line));
}

double TextField::block_top() const {
    if (fixed_top_) return *fixed_top_;
    return shape_.box.y + (shape_.middle ? (shape_.box.height - text_height()) / 2 : 0);
}

Rect TextField::own_bounds() const {
    Rect box = shape_.box;
    // Puts the box's middle on the block's. With a box 100 high, a block of 40 begins at 30; if it
    // grows to 60, the box moves to 30 + (60 - 100) / 2 = 10, and both have their middle at 60.
    if (shape_.middle && fixed_top_) box.y = *fixed_top_ + (text_height() - box.height) / 2;
    return box;
}

void TextField::draw_own(Canvas& canvas, const Matrix& matrix, Paint paint) const {
    const Layout& block = layout();
    const double size = block.font.size;
    const double pitch = block.height / static_cast<double>(block.lines.size());
    // Centres the letters within the pitch, which exceeds their own line height when a single line
    // was shrunk.
    double y = block_top() + (pitch - size * line_height) / 2 + size * baseline;
    for (const Line& line : block.lines) {
        const Point start{shape_.box.x + (shape_.box.width - line.width) * share_of_room_on_the_left(shape_.align), y};
        y += pitch;
        if (line.text.empty()) continue;

        const auto stamp = [&](Point offset, Color color, double alpha) {
            canvas.draw_text(line.text, block.font, start + offset * size, matrix, dimmed(color, paint.brightness),
                             alpha);
        };
        // The copies beneath the letters overlap, and would outstay them in a fade unless they went faster.
        const double backing_alpha = paint.alpha * paint.alpha * paint.alpha;
        if (shape_.shadow)
            stamp({0, shadow_drop + (shape_.outline ? outline_width : 0)}, *shape_.shadow, backing_alpha);
        if (shape_.outline) {
            for (const Point direction : outline_directions)
                stamp(direction * outline_width, *shape_.outline, backing_alpha);
        }
        // Drawn last, so that the letters lie on top of their shadow and outline.
        stamp({}, shape_.color, paint.alpha);
    }
}

}  // namespace vantrel
