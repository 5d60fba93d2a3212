#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

namespace vantrel {

/// What the window manager says of the window's full screen, on X11 under an EWMH window manager. SDL 2 keeps a
/// flag of its own, which the window manager's own key or menu leaves as it was: there the game asks the window
/// manager for full screen and follows its answer. Elsewhere this knows nothing, and SDL does it all.
class WindowManagerState {
public:
    /// Turns SDL's system events on where it has a window manager to follow.
    explicit WindowManagerState(SDL_Window& window);
    WindowManagerState(const WindowManagerState&) = delete;
    WindowManagerState& operator=(const WindowManagerState&) = delete;
    ~WindowManagerState();

    /// Empty until the window manager has told.
    std::optional<bool> full_screen() const { return full_screen_; }
    /// False where there is no window manager to ask, which leaves it to SDL.
    bool request_full_screen(bool on) const;
    /// Takes each of SDL's system events.
    void take(const SDL_SysWMmsg& message);

private:
    struct X11;
    std::unique_ptr<X11> x11_;
    std::optional<bool> full_screen_;
};

}  // namespace vantrel
