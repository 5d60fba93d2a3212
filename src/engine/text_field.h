#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/clip.h"

namespace vantrel {

/// A clip that shows text in a box. A text that would leave the box is set smaller, within limits.
///
/// The block's top edge stays put when the text changes, and the box of a vertically centred field stays centred
/// on the block. Whoever sets a text of another height moves the field to keep its middle in place.
class TextField final : public Clip {
public:
    TextField(ClipContext& context, TextShape shape);

    const std::string& text() const { return layout().text; }
    /// Replaces the authored text and its wordings. '\n' breaks a line.
    void set_text(std::string text);
    double font_size() const { return shape_.font.size; }
    void set_font_size(double size);
    /// In whole units; an empty text is one line high.
    double text_height() const { return layout().height; }
    /// False when even the smallest size leaves the box.
    bool fits() const { return layout().fits; }

private:
    struct Line {
        std::string text;
        double width = 0;
    };
    struct Layout {
        std::string language;
        std::string text;
        Font font;
        std::vector<Line> lines;
        double height = 0;
        bool fits = true;
    };

    ClipPtr copy() const override { return std::make_shared<TextField>(*this); }
    Rect own_bounds() const override;
    bool own_shape_covers(Point local) const override { return own_bounds().contains(local); }
    void draw_own(Canvas& canvas, const Matrix& matrix, Paint paint) const override;

    const Layout& layout() const;
    Layout lay_out(const std::string& text, Font font) const;
    void break_paragraph(const std::string& paragraph, Layout& layout) const;
    double block_top() const;
    void start_changing();

    TextShape shape_;
    /// Where the authored text's block began, once the text is no longer the authored one.
    std::optional<double> fixed_top_;
    mutable std::optional<Layout> layout_;
};

}  // namespace vantrel
