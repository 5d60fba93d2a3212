#include "driver/headless_game.h"

#include <cstdlib>

namespace vantrel::driver {
namespace {

PixelSize screenshot_size(double scale) {
    return {static_cast<int>(std::lround(Stage::area.width * scale)),
            static_cast<int>(std::lround(Stage::area.height * scale))};
}

}  // namespace

HeadlessGame::HeadlessGame(const Options& options, const DriverOptions& driver_options)
    : window_(make_window(screenshot_size(driver_options.scale), 0)),
      services_(options, *window_, [] {}),
      world_(std::chrono::seconds(driver_options.now), services_.inbox,
             [this](bool on) { runtime_.full_screen_changed.emit(on); }),
      runtime_(services_.host(sounds_, world_, world_, world_, driver_options.seed)) {
    // SDL discards what is drawn into a hidden window; this driver's windows appear on no screen.
    SDL_ShowWindow(window_.get());
    sounds_.follow(runtime_.scheduler);
    runtime_.scheduler.uncaught_error.connect(scope_, [this](const std::string& error) {
        ++uncaught_errors_;
        runtime_.trace("uncaught error: " + error);
    });
    app_.emplace(runtime_, options.app);
    end_frame();
}

Video HeadlessGame::offscreen_video() {
    // Nothing here is shown on the caller's display, and SDL would otherwise hand it to the session bus's library,
    // which tries to start a bus on a display that has none, and keeps what it allocated for that.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    return {"offscreen", [](const std::string& reason) { return "cannot start SDL's offscreen video: " + reason; }};
}

void HeadlessGame::finish_requests() {
    while (services_.inbox.deliver_when_complete()) runtime_.stage.settle();
}

void HeadlessGame::wait(Duration time) {
    const Duration end = runtime_.now() + time;
    finish_requests();
    do {
        const Duration next = std::clamp(runtime_.next_due().value_or(end), runtime_.now(), end);
        world_.set_elapsed(next);
        runtime_.advance_to(next);
        finish_requests();
        end_frame();
    } while (runtime_.now() < end);
}

void HeadlessGame::leave() {
    constexpr Duration step = 100ms;
    app_->leave();
    for (const Duration end = runtime_.now() + App::farewell_time; !app_->left() && runtime_.now() < end;) wait(step);
}

void HeadlessGame::end_frame() {
    runtime_.stage.settle();
    services_.store.flush();
}

SDL_Renderer& HeadlessGame::draw() {
    services_.renderer.draw(runtime_.stage);
    return *SDL_GetRenderer(window_.get());
}

Bitmap HeadlessGame::screenshot() {
    Renderer& renderer = services_.renderer;
    renderer.draw(runtime_.stage);
    while (!renderer.settled()) renderer.draw(runtime_.stage);
    return renderer.read_pixels();
}

}  // namespace vantrel::driver
