/*
 * Brings up SDL's video with a given list of drivers, makes the hidden OpenGL window and wires up
 * the services that a Host is built from. A Video has to come before the windows and outlive them,
 * since its destructor shuts SDL down.
 */
#include "host/desktop/services.h"

#include <iostream>

#include "host/desktop/allocator.h"

namespace vantrel {

Video::Video(const std::string& drivers, const std::function<std::string(const std::string& reason)>& failure) {
    // Before SDL and the graphics driver start their threads, which would each take an arena of their own.
    allocator::tune();
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0 && SDL_VideoInit(drivers.c_str()) == 0) return;
    // Copied before SDL_Quit, which may clear SDL's error text.
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error(failure(reason));
}

Video::~Video() {
    // SDL_VideoInit bypasses SDL's count of subsystems, so SDL_Quit alone would not close the
    // video.
    SDL_VideoQuit();
    SDL_Quit();
}

WindowHandle make_window(PixelSize size, Uint32 flags) {
    WindowHandle window(SDL_CreateWindow("Vantrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                         size.height, flags | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    return window;
}

Services::Services(const Options& options, SDL_Window& window, Action wake)
    : verbose(options.verbose),
      inbox(std::move(wake)),
      store(options.save_dir, std::cerr),
      renderer(window, data, fonts, inbox) {}

Host Services::host(Speaker& speaker, Display& display, Page& page, WallClock& clock, std::uint32_t random_seed) {
    // The trace captures `this`, so the Services must outlive the uses of the Host.
    const auto trace = [this](std::string_view line) {
        if (verbose) std::cerr << line << '\n';
    };
    return {renderer.pictures(), fonts, speaker, http, data, store, display, page, clock, trace, random_seed};
}

}  // namespace vantrel
