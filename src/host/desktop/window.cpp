/*
 * Opens the player's window in steps: it picks SDL's video drivers from the environment, fits the
 * size to the screen and creates the window hidden, so that `show` can set the icon first. From
 * then on it answers for size, cursor, full screen and web addresses. Full screen goes through the
 * window manager's state first and falls back on SDL where that has no answer.
 */
#include "host/desktop/window.h"

#include <iostream>

#include "engine/strings.h"
#include "net/form.h"

namespace vantrel {
namespace {

constexpr PixelSize smallest_window{512, 384};

/// SDL's video on the displays that the environment names. Left to itself, SDL would make do with a window that
/// nobody can see.
Video open_display() {
    std::vector<std::string> drivers;
    std::vector<std::string> names;
    std::vector<std::string> variables;
    // SDL tries the drivers in this order, so with both variables set X11 comes before Wayland.
    for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
        const char* name = std::getenv(variable);
        if (name == nullptr || *name == '\0') continue;
        drivers.emplace_back(driver);
        names.emplace_back(name);
        variables.emplace_back(variable);
    }
    const std::string display = names.empty() ? "the display" : "the display " + join(names, " or ");
    // A driver chosen by the user wins, even when neither display variable is set.
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER")) {
        return Video(chosen, [&](const std::string& reason) {
            return "cannot open " + display + " with SDL_VIDEODRIVER=" + chosen + " (" + reason +
                   "). Unset SDL_VIDEODRIVER, and the game chooses.";
        });
    }
    if (drivers.empty()) throw std::runtime_error("there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    // SDL's reason only names the driver that it tried.
    return Video(join(drivers, ","), [&](const std::string&) {
        return "cannot open " + display + ": nothing answers there, or it does not let you in. Start the game " +
               "from your desktop, or set " + join(variables, " or ") + " to a display that is running.";
    });
}

/// The stage's own size; smaller where that does not fit, and larger by halves on a large screen.
PixelSize first_size() {
    constexpr double share_of_screen = 0.9;
    SDL_Rect screen;
    double scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &screen) == 0) {
        const double fitting = scale_to_fit(Stage::area.size(), PixelSize{screen.w, screen.h}.as_size());
        // A fitting scale of 0.8 gives 0.72. One of 2 gives floor(3.6) / 2 = 1.5, and one of 1.2
        // gives floor(2.16) / 2 = 1.
        scale = fitting < 1 ? fitting * share_of_screen : std::max(1.0, std::floor(2 * fitting * share_of_screen) / 2);
    }
    return {static_cast<int>(Stage::area.width * scale), static_cast<int>(Stage::area.height * scale)};
}

void set_icon(SDL_Window& window, Bitmap icon) {
    // Window managers want the colours without their alpha.
    for (auto pixel = icon.bytes.begin(); pixel != icon.bytes.end(); pixel += Bitmap::channels) {
        // Divides the premultiplied alpha out again: colour 64 under alpha 128 becomes 127. Fully
        // transparent pixels are skipped, as they would divide by zero.
        for (int color = 0; color < 3 && pixel[3] != 0; ++color) pixel[color] = pixel[color] * 255 / pixel[3];
    }
    // The surface borrows the icon's bytes without copying them, so `icon` has to outlive it.
    const Handle<SDL_Surface, SDL_FreeSurface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        icon.bytes.data(), icon.size.width, icon.size.height, 0, icon.pitch(), SDL_PIXELFORMAT_RGBA32));
    SDL_SetWindowIcon(&window, surface.get());
}

}  // namespace

// Members are built in the order of the class: video, window, then the state and cursor that need
// them. They are destroyed in reverse, so the video closes last.
Window::Window()
    : video_(open_display()),
      window_(make_window(first_size(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {
    SDL_SetWindowMinimumSize(window_.get(), smallest_window.width, smallest_window.height);
    // SDL reads this hint when a renderer is created, so it must be set before one is made for
    // this window.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // Lets the click that focuses the window also count as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL 2 turns text input on along with the video where there is no screen keyboard.
    SDL_StopTextInput();
}

void Window::show(Bundle& bundle) {
    if (auto icon = decode_picture(bundle.read("icon.png").value_or(""), 0)) set_icon(*window_, std::move(*icon));
    SDL_ShowWindow(window_.get());
}

bool Window::visible() const {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

Size Window::size() const {
    PixelSize size;
    SDL_GetWindowSize(window_.get(), &size.width, &size.height);
    return size.as_size();
}

void Window::set_hand_cursor(bool on) {
    if (std::exchange(shows_hand_, on) != on) SDL_SetCursor(on ? hand_.get() : SDL_GetDefaultCursor());
}

bool Window::full_screen() const {
    return manager_.full_screen().value_or((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0);
}

void Window::set_full_screen(bool on) {
    // SDL steps in only when the window manager could not be asked, as for a window that is still
    // hidden.
    if (!manager_.request_full_screen(on))
        SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Size Window::screen_size() const {
    // Stays zero when SDL cannot tell the bounds, which makes the result an empty size.
    SDL_Rect screen{};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &screen);
    return PixelSize{screen.w, screen.h}.as_size();
}

void Window::open_address(const std::string& url) {
    // SDL hands the address to the desktop's opener as one argument, without a shell.
    if (is_web_address(url) && SDL_OpenURL(url.c_str()) != 0)
        std::cerr << "vantrel: cannot open the browser: " << SDL_GetError() << '\n';
}

}  // namespace vantrel
