#pragma once

#include <SDL.h>

#include <limits>
#include <vector>

#include "host/desktop/bitmap.h"
#include "host/desktop/handle.h"

namespace vantrel {

/// Pixels on the graphics card.
struct Texture {
    /// It has no content until it is filled.
    Texture(SDL_Renderer& renderer, PixelSize extent);

    void fill(const Bitmap& bitmap) const;

    /// Null when the card has no room for it.
    Handle<SDL_Texture, SDL_DestroyTexture> handle;
    PixelSize size;
    bool opaque = false;
};
using TexturePtr = std::shared_ptr<Texture>;

/// Bounds the memory of textures that can be made again. It owns them, and their users refer to them weakly.
class TextureCache {
public:
    /// Textures that come and go together.
    struct Entry {
        std::vector<TexturePtr> textures;
        std::uint64_t last_frame = 0;
    };

    std::shared_ptr<Entry> add(std::vector<TexturePtr> textures);
    /// Null when the entry has been dropped. Otherwise it counts as used in this frame.
    std::shared_ptr<Entry> use(const std::weak_ptr<Entry>& entry) const;
    /// Drops the entries that have gone unused the longest, down to the budget; never one of this frame. The
    /// budget holds from then on, also for the entries that are added.
    void trim(std::size_t budget_pixels);
    void drop(const std::weak_ptr<Entry>& entry);
    void next_frame() { ++frame_; }

private:
    void make_room(std::size_t budget_pixels);

    std::vector<std::shared_ptr<Entry>> entries_;
    std::size_t budget_pixels_ = std::numeric_limits<std::size_t>::max();
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace vantrel
