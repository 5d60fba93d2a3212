#pragma once

#include "driver/virtual_world.h"
#include "host/desktop/services.h"

namespace vantrel::driver {

struct DriverOptions {
    std::uint32_t seed = 1;
    /// The wall clock at the start, in seconds since 1970. It is fixed by default, so that runs repeat.
    std::int64_t now = 1'700'000'000;
    double scale = 1;
};

/// The real game with its real content, store, HTTP and renderer, without a window and on a virtual clock.
class HeadlessGame {
public:
    HeadlessGame(const Options& options, const DriverOptions& driver_options);

    Runtime& runtime() { return runtime_; }
    const App& app() const { return *app_; }
    VirtualWorld& world() { return world_; }
    SoundRecorder& sounds() { return sounds_; }
    int uncaught_errors() const { return uncaught_errors_; }

    /// Moves the clock on. Every request and load ends before the next tick.
    void wait(Duration time);
    /// The orderly exit: the clock goes on until the game has told the game server all it has to.
    void leave();
    /// Does what a host does between two frames.
    void end_frame();
    /// Draws one frame, without showing it, and returns what it was drawn with.
    SDL_Renderer& draw();
    Bitmap screenshot();

private:
    static Video offscreen_video();
    void finish_requests();

    Video video_{offscreen_video()};
    WindowHandle window_;
    Services services_;
    VirtualWorld world_;
    SoundRecorder sounds_{services_.http};
    Runtime runtime_;
    Scope scope_{runtime_.scheduler};
    int uncaught_errors_ = 0;
    std::optional<App> app_;
};

}  // namespace vantrel::driver
