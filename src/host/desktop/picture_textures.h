#pragma once

#include <future>

#include "engine/host.h"
#include "host/desktop/inbox.h"
#include "host/desktop/texture.h"

namespace vantrel {

/// A texture, and the share of its width and height that is to be drawn.
struct TexturePart {
    TexturePtr texture;
    Size share{1, 1};
};

/// The game's pictures. Each stays compressed until it is drawn, and is then decoded no finer than the screen
/// needs, together with a few half-size copies that keep it smooth when it shrinks.
class PictureTextures final : public Pictures {
public:
    PictureTextures(Bundle& bundle, Inbox& inbox);

    PicturePtr open(const std::string& path) override;
    PicturePtr adopt(std::string bytes) override;
    void decode(std::string bytes, std::function<void(DecodedPicture)> on_done) override;

    /// The texture for a picture that is drawn so many pixels large, and would be `unscaled` large at rest; none
    /// when it is unreadable. It may still be empty until `finish_frame`.
    TexturePart texture(SDL_Renderer& renderer, Picture& picture, Size drawn, Size unscaled);
    /// Fills the textures of the pictures that are new in this frame, and drops old ones beyond the budget.
    void finish_frame(std::size_t budget_pixels);

    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;
    ~PictureTextures() override;

private:
    class Source;
    class Decoder;

    struct Unfilled {
        std::future<std::vector<Bitmap>> copies;
        std::vector<TexturePtr> textures;
    };

    std::shared_ptr<TextureCache::Entry> make_textures(SDL_Renderer& renderer, Source& source, int halvings);
    void fill_textures();

    Bundle& bundle_;
    Inbox& inbox_;
    TextureCache cache_;
    /// Pictures begin to be decoded as soon as they are asked for, while the rest of the frame is collected.
    std::unique_ptr<Decoder> decoder_;
    std::vector<Unfilled> unfilled_;
    /// The latest check of a stranger's picture. Each waits for the one before, so that only one is unpacked.
    std::future<void> checking_;
};

}  // namespace vantrel
