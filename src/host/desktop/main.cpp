#include <random>

#include "host/desktop/event_router.h"
#include "host/desktop/sound_device.h"

namespace vantrel {
namespace {

/// Keeps a fast mouse from drawing a frame for each of its reports where the screen sets no pace.
constexpr Duration shortest_frame = 7ms;
constexpr Duration sharpening_frame = Duration(1s) / Scheduler::frames_per_second;
constexpr Duration longest_sleep = 1h;

class SystemClock final : public WallClock {
public:
    Duration since_1970() const override {
        return std::chrono::duration_cast<Duration>(std::chrono::system_clock::now().time_since_epoch());
    }
};

/// On a desktop no page hosts the game.
class NoPage final : public Page {
public:
    void js_call(const std::string& /*json*/) override {}
};

void wake_event_loop() {
    SDL_Event event{.type = SDL_USEREVENT};
    SDL_PushEvent(&event);
}

/// The game in a window. It sleeps until there is input, news from another thread or work that is due, and draws
/// only when the stage has changed.
class Desktop {
public:
    explicit Desktop(const Options& options)
        : services_(options, window_.handle(), wake_event_loop), app_(runtime_, options.app) {}

    void run() {
        window_.show(services_.data);
        while (take_input()) {
            services_.inbox.deliver();
            if (const bool now = window_.full_screen(); std::exchange(full_screen_, now) != now)
                runtime_.full_screen_changed.emit(now);
            runtime_.stage.settle();
            window_.set_hand_cursor(runtime_.stage.hand_cursor());
            services_.store.flush();
            if (elapsed() >= next_frame()) draw();
        }
        leave();
    }

private:
    Duration elapsed() const { return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start_); }

    Duration next_frame() const {
        if (!window_.visible()) return Duration::max();
        if (runtime_.stage.needs_drawing()) return last_frame_ + shortest_frame;
        return services_.renderer.settled() ? Duration::max() : last_frame_ + sharpening_frame;
    }

    /// Sleeps until there is something to do. False when the player quits.
    bool take_input() {
        const Duration due = runtime_.next_due().value_or(Duration::max());
        const Duration sleep = std::clamp(std::min(due, next_frame()) - elapsed(), 0ms, longest_sleep);
        SDL_Event event;
        bool has_event = SDL_WaitEventTimeout(&event, static_cast<int>(sleep.count()));
        runtime_.advance_to(elapsed());
        for (; has_event; has_event = SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
            router_.route(event);
        }
        return true;
    }

    /// The window and the sound go at once, while the game runs on unseen for a moment to tell the game server
    /// what it still has to.
    void leave() {
        SDL_HideWindow(&window_.handle());
        speaker_.set_master_volume(0);
        app_.leave();
        const Duration end = elapsed() + App::farewell_time;
        while (!app_.left() && elapsed() < end) {
            const Duration due = std::min(runtime_.next_due().value_or(end), end);
            SDL_Event event;
            for (bool has_event =
                     SDL_WaitEventTimeout(&event, static_cast<int>(std::max(due - elapsed(), 0ms).count()));
                 has_event; has_event = SDL_PollEvent(&event)) {
            }
            runtime_.advance_to(elapsed());
            services_.inbox.deliver();
            services_.store.flush();
        }
    }

    void draw() {
        last_frame_ = elapsed();
        services_.renderer.draw(runtime_.stage);
        services_.renderer.present();
    }

    Window window_;
    Services services_;
    SoundDevice speaker_{services_.data, services_.http, services_.inbox};
    NoPage page_;
    SystemClock clock_;
    Runtime runtime_{services_.host(speaker_, window_, page_, clock_, std::random_device()())};
    EventRouter router_{window_, runtime_};
    App app_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    Duration last_frame_ = -shortest_frame;
    bool full_screen_ = false;
};

void play(const Options& options) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    try {
        Desktop(options).run();
    } catch (const StoreInUse&) {
        // Started from the desktop's menu, the game has no terminal to say it in. Its window is not shown yet.
        const std::string message = "Vantrel is already running with the saves in " + options.save_dir.string() +
                                    ".\n\nPlay on in its window, or close it before you start the game again.";
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Vantrel", message.c_str(), nullptr);
        throw;
    }
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    return vantrel::run_program(
        {.name = "vantrel", .description = "A hidden-object puzzle game.", .run = vantrel::play}, argc, argv);
}
