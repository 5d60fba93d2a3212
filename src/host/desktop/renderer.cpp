/*
 * Collects a frame as triangles and sends them to SDL in batches. `draw` sets the view, and the
 * stage then calls back into `draw_picture`, `fill_rect` and `draw_text`, which append to the
 * shared `vertices_` and `batches_` through `add_quad`. Nothing of the stage reaches SDL until
 * `submit`, so textures may be filled, and text shifted onto whole pixels, after their quads were
 * recorded. Colors are premultiplied by alpha throughout.
 */
#include "host/desktop/renderer.h"

#include <stdexcept>

namespace vantrel {
namespace {

// How much texture memory may outlast its use, in stages' worth of screen pixels.
constexpr double picture_budget = 9;
constexpr double text_budget = 0.5;
/// On large screens the pictures stop growing, and so does their budget.
constexpr double baked_scale = 2;

constexpr Color white{255, 255, 255};

// The source is added as it is, and the target is kept by one minus the source's alpha, so colors
// must already be multiplied by their alpha.
SDL_BlendMode premultiplied_blending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Color (200, 100, 0) at alpha 0.5 becomes (100, 50, 0) with an alpha of 128, as 127.5 is rounded
// up.
SDL_Color premultiplied(Color color, double alpha) {
    const auto scaled = [share = std::clamp(alpha, 0.0, 1.0)](int channel) {
        return static_cast<Uint8>(round_half_up(channel * share));
    };
    return {scaled(color.red), scaled(color.green), scaled(color.blue), scaled(SDL_ALPHA_OPAQUE)};
}

/// How much the matrix stretches each of its two axes.
Size stretch_of(const Matrix& matrix) {
    return {std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b), std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d)};
}

Rect rect_of(const SDL_Rect& rect) {
    const Size size = PixelSize{rect.w, rect.h}.as_size();
    return {static_cast<double>(rect.x), static_cast<double>(rect.y), size.width, size.height};
}

// The scale counts once for the width and once for the height: 9 stages at scale 2 come to 36
// times the stage's area.
std::size_t stage_pixels(double stages, double scale) {
    return static_cast<std::size_t>(stages * Stage::area.width * Stage::area.height * scale * scale);
}

}  // namespace

Matrix letterbox(Size surface) {
    const double scale = scale_to_fit(Stage::area.size(), surface);
    // Whole margins put the stage's corner on a pixel: 1000 pixels around a stage 901 wide leave
    // 49.5, rounded to 50.
    const auto margin = [&](double outer, double inner) { return round_half_up((outer - inner * scale) / 2); };
    return {scale, 0, 0, scale, margin(surface.width, Stage::area.width), margin(surface.height, Stage::area.height)};
}

Renderer::Renderer(SDL_Window& window, Bundle& bundle, Fonts& fonts, Inbox& inbox)
    : pictures_(bundle, inbox), texts_(fonts) {
    // SDL reads the scale quality when a texture is made and the batching hint when the renderer
    // is, so both are set before either exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer_.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED));
    // SDL's own software renderer fails the second test.
    if (!renderer_ || SDL_SetRenderDrawBlendMode(renderer_.get(), premultiplied_blending()) != 0)
        throw std::runtime_error(std::string("cannot draw with OpenGL: ") + SDL_GetError());
}

PixelSize Renderer::output_size() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height);
    return size;
}

void Renderer::draw(Stage& stage) {
    const PixelSize output = output_size();
    view_ = letterbox(output.as_size());
    stage.draw(*this);
    // A stack is otherwise snapped only when another text begins, so the frame's last one is still
    // waiting. It has to move before `submit` clears the vertices.
    snap_text_stack();
    // While the first pictures decode.
    if (!std::exchange(warm_, true)) warm_up();
    // Both `finish_frame` calls come before `submit`, which needs the filled textures. The scale
    // is held between 1 and 2 here, so a view at scale 3 gets the picture budget of scale 2.
    pictures_.finish_frame(stage_pixels(picture_budget, std::clamp(view_.a, 1.0, baked_scale)));
    settled_ = texts_.finish_frame(stage_pixels(text_budget, view_.a));
    submit();
}

void Renderer::set_clip(const Rect& rect) {
    const Rect pixels = view_(rect.intersected(Stage::area));
    const auto whole = [](double value) { return static_cast<int>(round_half_up(value)); };
    // The edges are rounded, not the width, so that clips sharing an edge still meet: from 10.4 to
    // 15.6 becomes 10 to 16, which is 6 wide.
    clip_ = {whole(pixels.x), whole(pixels.y), whole(pixels.right()) - whole(pixels.x),
             whole(pixels.bottom()) - whole(pixels.y)};
    if (!rect.overlaps(Stage::area)) clip_ = {};
}

// A matrix that cannot be inverted squashes the box flat, and there is nothing to see. Testing
// this before a texture is asked for also spares the decoding of hidden pictures.
bool Renderer::shows(const Rect& box, const Matrix& to_screen) const {
    return to_screen.invertible() && to_screen(box).overlaps(rect_of(clip_));
}

void Renderer::draw_picture(Picture& picture, const Rect& box, const Matrix& matrix, Paint paint) {
    const Matrix to_screen = view_ * matrix;
    if (!shows(box, to_screen)) return;
    const Size stretch = stretch_of(to_screen);
    const Size drawn{box.width * stretch.width, box.height * stretch.height};
    // The last size leaves out the picture's own matrix. With a view scale of 2, a box 100 wide
    // that is shrunk to a tenth is drawn 20 wide but rests at 200.
    const TexturePart part = pictures_.texture(*renderer_, picture, drawn, view_(box).size());
    const auto kept = static_cast<std::uint8_t>(white.red * std::clamp(paint.brightness, 0.0, 1.0));
    if (part.texture) add_quad(part, box, to_screen, {kept, kept, kept}, paint.alpha);
}

void Renderer::fill_rect(const Rect& box, const Matrix& matrix, Color color, double alpha) {
    const Matrix to_screen = view_ * matrix;
    if (shows(box, to_screen)) add_quad({}, box, to_screen, color, alpha);
}

void Renderer::draw_text(const std::string& line, Font font, Point start, const Matrix& matrix, Color color,
                         double alpha) {
    const Matrix to_screen = view_ * matrix;
    // No letter is more than two ems wide, or reaches further than that from the baseline.
    const double reach = 2 * font.size;
    // The bytes of the line are counted, which are never fewer than its letters. Three bytes at
    // size 10 give a box from 20 before the start to 60 after it.
    const Rect bounds{start.x - reach, start.y - reach, reach * static_cast<double>(line.size() + 1), 2 * reach};
    if (!shows(bounds, to_screen)) return;

    // The view is left out here because the font size passed below already contains its scale.
    const Size stretch = stretch_of(matrix);
    const LineTexture text =
        texts_.texture(*renderer_, line, {font.size * view_.a, font.bold}, std::max(stretch.width, stretch.height));
    constexpr double tolerance = 1e-4;
    // Turned, mirrored or unevenly stretched text does not line up with the pixel grid, and takes
    // the general path below.
    const bool upright = matrix.b == 0 && matrix.c == 0 && matrix.a > 0 && std::abs(matrix.a - matrix.d) < tolerance;
    if (text.exact && upright) return add_snapped_text(text, to_screen(start), color, alpha);

    // Turns texture pixels into stage units: a font of size 20 with a texture made at size 40
    // gives 0.5, so 100 texture pixels cover 50 units.
    const double unit = font.size / text.size;
    const Point corner = start - text.origin * unit;
    const PixelSize size = text.texture->size;
    add_quad({text.texture}, {corner.x, corner.y, size.width * unit, size.height * unit}, to_screen, color, alpha);
}

void Renderer::add_snapped_text(const LineTexture& line, Point start, Color color, double alpha) {
    const Point corner = start - line.origin;
    // A stack is one line drawn several times close together, such as an outline under its text.
    // Its vertices must be contiguous, so anything drawn in between ends it; otherwise snapping
    // would shift foreign quads as well.
    const bool joins = stack_.texture == line.texture.get() && stack_.end_vertex == vertices_.size() &&
                       distance(corner, stack_.top_left) < line.size / 2;
    if (!joins) {
        snap_text_stack();
        stack_ = {line.texture.get(), vertices_.size()};
    }
    const Size size = line.texture->size.as_size();
    add_quad({line.texture}, {corner.x, corner.y, size.width, size.height}, {}, color, alpha);
    stack_.end_vertex = vertices_.size();
    // The latest copy decides how the whole stack is snapped.
    stack_.top_left = corner;
}

// The stack moves as one, by what puts its top line on whole pixels: rounding each copy would skew the outline.
void Renderer::snap_text_stack() {
    // A corner at 10.3 moves the stack by -0.3, so a copy at 8.8 lands on 8.5 and keeps its
    // distance. An empty stack changes nothing.
    const Point corner = stack_.top_left;
    for (std::size_t i = stack_.first_vertex; i < stack_.end_vertex; ++i) {
        vertices_[i].position.x += static_cast<float>(round_half_up(corner.x) - corner.x);
        vertices_[i].position.y += static_cast<float>(round_half_up(corner.y) - corner.y);
    }
    stack_ = {};
}

void Renderer::add_quad(const TexturePart& part, const Rect& box, const Matrix& to_screen, Color color, double alpha) {
    const SDL_Color tint = premultiplied(color, alpha);
    if (tint.a == SDL_ALPHA_TRANSPARENT) return;
    const bool full_alpha = tint.a == SDL_ALPHA_OPAQUE;
    // Only the last batch may grow, because quads must be drawn in the order they came: textures
    // A, A, B, A make three batches.
    if (batches_.empty() || batches_.back().texture != part.texture || !SDL_RectEquals(&batches_.back().clip, &clip_))
        batches_.push_back({part.texture, clip_, true, static_cast<int>(vertices_.size())});

    // Corners of the unit square, which serve both as places in the box and, times the share, as
    // places in the texture.
    constexpr Point two_triangles[] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    const auto narrowed = [](Point p) { return SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)}; };
    for (const Point corner : two_triangles) {
        const Point position = to_screen(Point{box.x + corner.x * box.width, box.y + corner.y * box.height});
        const Point texel{corner.x * part.share.width, corner.y * part.share.height};
        vertices_.push_back({narrowed(position), tint, narrowed(texel)});
    }
    batches_.back().vertices += std::ssize(two_triangles);
    // One translucent quad makes the whole batch blend.
    batches_.back().full_alpha &= full_alpha;
}

void Renderer::submit() {
    SDL_Renderer* renderer = renderer_.get();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    for (const Batch& batch : batches_) {
        // The handle is read only now, since `finish_frame` drops that of an unreadable picture.
        // Such a batch is skipped, as a null texture would draw a plain rectangle.
        SDL_Texture* texture = batch.texture ? batch.texture->handle.get() : nullptr;
        if (batch.texture && !texture) continue;
        // Where both the tint and the texture are opaque, the pixels can be overwritten without
        // blending.
        const bool covers = batch.full_alpha && (!texture || batch.texture->opaque);
        const SDL_BlendMode blending = covers ? SDL_BLENDMODE_NONE : premultiplied_blending();
        if (texture) {
            SDL_SetTextureBlendMode(texture, blending);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, blending);
        }
        SDL_RenderSetClipRect(renderer, &batch.clip);
        SDL_RenderGeometry(renderer, texture, &vertices_[batch.first_vertex], batch.vertices, nullptr, 0);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // The batches share ownership of their textures, which kept those alive even if the caches
    // dropped them this frame.
    batches_.clear();
    vertices_.clear();
}

// Draws one tiny triangle for each pairing of the two blend modes with and without a texture, so
// that their first use falls in this frame. `submit` clears the target afterwards, which wipes out
// the one pixel touched.
void Renderer::warm_up() {
    SDL_Renderer* renderer = renderer_.get();
    const Texture texel(*renderer, {1, 1});
    texel.fill(Bitmap({1, 1}));
    const SDL_Color clear{};
    const SDL_Vertex triangle[] = {{{0, 0}, clear, {0, 0}}, {{1, 0}, clear, {1, 0}}, {{0, 1}, clear, {0, 1}}};
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderSetClipRect(renderer, &corner);
    for (const SDL_BlendMode blending : {SDL_BLENDMODE_NONE, premultiplied_blending()}) {
        SDL_SetTextureBlendMode(texel.handle.get(), blending);
        SDL_SetRenderDrawBlendMode(renderer, blending);
        for (SDL_Texture* texture : {texel.handle.get(), static_cast<SDL_Texture*>(nullptr)})
            SDL_RenderGeometry(renderer, texture, triangle, std::ssize(triangle), nullptr, 0);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // Batched commands would otherwise wait, while `texel` is about to be destroyed.
    SDL_RenderFlush(renderer);
}

// To be called before the frame is presented, as SDL does not promise what the back buffer holds
// after that.
Bitmap Renderer::read_pixels() {
    Bitmap bitmap(output_size());
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.bytes.data(), bitmap.pitch()) !=
        0)
        throw std::runtime_error(SDL_GetError());
    return bitmap;
}

}  // namespace vantrel
