#pragma once

#include <memory>

#include "engine/host.h"
#include "host/desktop/bitmap.h"

namespace vantrel {

/// A line of white text.
struct LineBitmap {
    Bitmap bitmap;
    /// Where the baseline starts, in pixels from the top left corner.
    Point origin;
};

/// The game's two faces. Lines are laid out in the font's own units and only then scaled, so a line has the
/// same proportions at every size, and what `measure` says is true on every screen.
class Fonts final : public Typesetter {
public:
    /// Throws std::runtime_error when the bundle lacks a face.
    explicit Fonts(Bundle& bundle);
    ~Fonts() override;

    double measure(const std::string& line, Font font) override;
    /// The font's size is in pixels. What would reach beyond the longest picture side is cut off.
    LineBitmap rasterise(const std::string& line, Font font);

private:
    class Face;

    Face& face(Font font) { return font.bold ? *bold_ : *regular_; }

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
};

}  // namespace vantrel
