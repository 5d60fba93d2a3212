/*
 * Uploads bitmaps to SDL textures and keeps them in a cache whose budget is counted in pixels.
 * Each entry carries the number of the frame that last used it; adding and trimming evict the
 * oldest first, while entries of the current frame stay even over the budget. `pixels_` has to
 * match the sum over `entries_`.
 */
#include "host/desktop/texture.h"

#include <algorithm>

namespace vantrel {
namespace {

std::size_t pixels_of(const std::vector<TexturePtr>& textures) {
    std::size_t pixels = 0;
    for (const TexturePtr& texture : textures) pixels += texture->size.area();
    return pixels;
}

}  // namespace

Texture::Texture(SDL_Renderer& renderer, PixelSize extent)
    : handle(
          SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, extent.width, extent.height)),
      size(extent) {}

void Texture::fill(const Bitmap& bitmap) const {
    SDL_UpdateTexture(handle.get(), nullptr, bitmap.bytes.data(), bitmap.pitch());
}

std::shared_ptr<TextureCache::Entry> TextureCache::add(std::vector<TexturePtr> textures) {
    // Room is made first: the first frame of a screen would otherwise hold the old screen's textures and its own.
    const std::size_t pixels = pixels_of(textures);
    // The min keeps the unsigned difference from wrapping: with a budget of 100, adding 30 trims
    // the rest to 70, and adding 150 trims it to 0.
    if (pixels_ + pixels > budget_pixels_) make_room(budget_pixels_ - std::min(pixels, budget_pixels_));
    const auto& entry = entries_.emplace_back(std::make_shared<Entry>(Entry{std::move(textures), frame_}));
    pixels_ += pixels;
    return entry;
}

std::shared_ptr<TextureCache::Entry> TextureCache::use(const std::weak_ptr<Entry>& entry) const {
    auto used = entry.lock();
    if (used) used->last_frame = frame_;
    return used;
}

void TextureCache::trim(std::size_t budget_pixels) {
    budget_pixels_ = budget_pixels;
    make_room(budget_pixels);
}

void TextureCache::make_room(std::size_t budget_pixels) {
    if (pixels_ <= budget_pixels) return;
    // Newest first, so that the longest unused are popped from the back. Once the back belongs to
    // this frame, so do all the others.
    std::ranges::sort(entries_, std::greater(), &Entry::last_frame);
    while (pixels_ > budget_pixels && entries_.back()->last_frame != frame_) {
        pixels_ -= pixels_of(entries_.back()->textures);
        entries_.pop_back();
    }
}

void TextureCache::drop(const std::weak_ptr<Entry>& entry) {
    const auto dropped = entry.lock();
    // Subtracts only if the cache still owned the entry, since somebody else may hold one that was
    // already evicted.
    if (dropped && std::erase(entries_, dropped) > 0) pixels_ -= pixels_of(dropped->textures);
}

}  // namespace vantrel
