#pragma once

#include <map>
#include <tuple>

#include "host/desktop/fonts.h"
#include "host/desktop/texture.h"

namespace vantrel {

struct LineTexture {
    TexturePtr texture;
    /// Where the baseline starts, in texels.
    Point origin;
    /// The em size, in texels.
    double size = 0;
    /// It has one texel for each pixel of the screen.
    bool exact = false;
};

/// Lines of text as textures. Text at rest is rasterised for exactly its size on the screen. While its size
/// keeps changing, a raster near that size is stretched instead, so that a pop-in costs no more than one or two.
class TextTextures {
public:
    explicit TextTextures(Fonts& fonts) : fonts_(fonts) {}

    /// `font` has the em size in pixels of the unscaled line, and `scale` is what its clips add to that.
    LineTexture texture(SDL_Renderer& renderer, const std::string& line, Font font, double scale);
    /// False when a line of this frame was stretched, and may look better if it is drawn again.
    bool finish_frame(std::size_t budget_pixels);

private:
    /// An em size in whole steps of a small share of a pixel.
    using SizeKey = long;

    struct Line {
        std::weak_ptr<TextureCache::Entry> entry;
        Point origin;
    };

    bool at_rest(SizeKey size);
    LineTexture rasterised(SDL_Renderer& renderer, const std::string& line, bool bold, SizeKey size);

    Fonts& fonts_;
    TextureCache cache_;
    std::map<std::tuple<SizeKey, bool, std::string>, Line, std::less<>> lines_;
    /// For how many frames on end each scaled size has been drawn: until the last frame, and until this one.
    std::map<SizeKey, int> ages_, next_ages_;
    bool settled_ = true;
};

}  // namespace vantrel
