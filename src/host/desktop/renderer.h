#pragma once

#include "engine/stage.h"
#include "host/desktop/picture_textures.h"
#include "host/desktop/text_textures.h"

namespace vantrel {

/// Leads from the stage to a surface of this size, on which it is centred and as large as it can be.
Matrix letterbox(Size surface);

/// Draws the stage into a window. A frame is first collected as quads, so that its new pictures can be decoded
/// together, and then goes to the card in as few batches as its order allows.
class Renderer final : private Canvas {
public:
    /// Throws std::runtime_error when the window cannot be drawn into with OpenGL.
    Renderer(SDL_Window& window, Bundle& bundle, Fonts& fonts, Inbox& inbox);

    Pictures& pictures() { return pictures_; }

    void draw(Stage& stage);
    /// False when drawing the same stage again would sharpen some text that has just changed its size.
    bool settled() const { return settled_; }
    void present() { SDL_RenderPresent(renderer_.get()); }
    /// What has been drawn and not yet presented.
    Bitmap read_pixels();

private:
    /// Quads in a row that share their texture and their clip rectangle.
    struct Batch {
        TexturePtr texture;
        SDL_Rect clip;
        bool full_alpha;
        int first_vertex;
        int vertices = 0;
    };

    /// A line of text and the copies beneath it that make its shadow and outline.
    struct TextStack {
        const Texture* texture = nullptr;
        std::size_t first_vertex = 0;
        std::size_t end_vertex = 0;
        Point top_left;
    };

    void draw_picture(Picture& picture, const Rect& box, const Matrix& matrix, Paint paint) override;
    void fill_rect(const Rect& box, const Matrix& matrix, Color color, double alpha) override;
    void draw_text(const std::string& line, Font font, Point start, const Matrix& matrix, Color color,
                   double alpha) override;
    void set_clip(const Rect& rect) override;

    PixelSize output_size() const;
    bool shows(const Rect& box, const Matrix& to_screen) const;
    void add_quad(const TexturePart& part, const Rect& box, const Matrix& to_screen, Color color, double alpha);
    void add_snapped_text(const LineTexture& line, Point start, Color color, double alpha);
    void snap_text_stack();
    void submit();
    /// Draws, and clears away, a quad in each of the ways that frames draw, so that the driver has made the code for
    /// them before the first real frame asks for it.
    void warm_up();

    Handle<SDL_Renderer, SDL_DestroyRenderer> renderer_;
    PictureTextures pictures_;
    TextTextures texts_;
    Matrix view_;
    SDL_Rect clip_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<Batch> batches_;
    TextStack stack_;
    bool settled_ = true;
    bool warm_ = false;
};

}  // namespace vantrel
