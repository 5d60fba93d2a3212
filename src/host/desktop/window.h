#pragma once

#include "host/desktop/services.h"
#include "host/desktop/window_manager_state.h"

namespace vantrel {

/// The game's window on the player's desktop.
class Window final : public Display {
public:
    /// Hidden until `show`. Throws std::runtime_error when there is no display.
    Window();

    SDL_Window& handle() const { return *window_; }
    void show(Bundle& bundle);
    bool visible() const;
    /// In the units of pointer events, which need not be pixels.
    Size size() const;
    void set_hand_cursor(bool on);
    void take(const SDL_SysWMmsg& message) { manager_.take(message); }

    /// As the window manager has it, where it can tell.
    bool full_screen() const override;
    void set_full_screen(bool on) override;
    Size screen_size() const override;
    void open_address(const std::string& url) override;

private:
    Video video_;
    WindowHandle window_;
    WindowManagerState manager_{*window_};
    Handle<SDL_Cursor, SDL_FreeCursor> hand_;
    bool shows_hand_ = false;
};

}  // namespace vantrel
