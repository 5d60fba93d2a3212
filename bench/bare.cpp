// The bare SDL program that the game is compared with. It opens a window and draws an empty frame; given a number,
// it then times frames of a full-stage picture and so many sprites.

#include <random>

#include "measure.h"

namespace vantrel::bench {
namespace {

// These match the window size that main asks for, so sprite positions drawn from them start inside
// the window.
constexpr int stage_width = 1024;
constexpr int stage_height = 768;

// The top byte of the color is its alpha: 0xFF fills an opaque texture, 0x80 one at about half
// strength that SDL_BLENDMODE_BLEND mixes with what lies below.
SDL_Texture* make_texture(SDL_Renderer& renderer, int width, int height, Uint32 color, SDL_BlendMode blending) {
    SDL_Texture* texture =
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    const std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height, color);
    // The pitch counts bytes, not pixels: a row of 2400 pixels takes 2400 * 4 = 9600.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * static_cast<int>(sizeof color));
    SDL_SetTextureBlendMode(texture, blending);
    return texture;
}

// Both textures are made before the clock starts, so their upload stays out of the figure.
void time_frames(SDL_Renderer& renderer, int sprites) {
    constexpr int frames = 100;
    constexpr int spark_side = 14;
    SDL_Texture* picture = make_texture(renderer, 2400, 1800, 0xFF406080, SDL_BLENDMODE_NONE);
    SDL_Texture* spark = make_texture(renderer, 2 * spark_side, 2 * spark_side, 0x8040C0FF, SDL_BLENDMODE_BLEND);
    // Left at its default seed, so runs with the same number of sprites place them alike.
    std::mt19937 random;
    std::vector<double> times;
    for (int frame = 0; frame < frames; ++frame) {
        times.push_back(milliseconds_of([&] {
            SDL_RenderClear(&renderer);
            SDL_RenderCopy(&renderer, picture, nullptr, nullptr);
            for (int sprite = 0; sprite < sprites; ++sprite) {
                const SDL_Rect place{static_cast<int>(random() % stage_width),
                                     static_cast<int>(random() % stage_height), spark_side, spark_side};
                SDL_RenderCopy(&renderer, spark, nullptr, &place);
            }
            // Inside the timed work on purpose: the render calls may only queue, and reading back
            // makes the sample include the drawing itself.
            finish_drawing(renderer);
        }));
    }
    report("bare_frame_ms", median(times));
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    using namespace vantrel::bench;
    // SDL reads this hint when a texture is created and the batching hint when the renderer is, so
    // both come first.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_VideoInit("offscreen");
    SDL_Window* window = SDL_CreateWindow("Bare", 0, 0, stage_width, stage_height, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        std::cerr << SDL_GetError() << '\n';
        return EXIT_FAILURE;
    }
    SDL_RenderClear(renderer);
    finish_drawing(*renderer);
    // Reported before time_frames makes its textures, so the figure covers the window, the
    // renderer and one empty frame.
    report("bare_peak_mb", peak_megabytes());
    if (argc > 1) time_frames(*renderer, std::stoi(argv[1]));
}
