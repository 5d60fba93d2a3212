#pragma once

#include <map>

#include "host/desktop/window.h"

namespace vantrel {

/// Turns SDL's events into the stage's input and the runtime's notices.
class EventRouter {
public:
    EventRouter(Window& window, Runtime& runtime) : window_(window), runtime_(runtime) {}

    void route(const SDL_Event& event);

private:
    Point stage_point(int x, int y) const;
    void on_button(const SDL_MouseButtonEvent& event);
    void on_finger(const SDL_TouchFingerEvent& event);
    void on_key(const SDL_KeyboardEvent& event);
    void on_window(const SDL_WindowEvent& event);
    void set_focus(bool focused);
    /// The distance between the fingers; 0 unless there are exactly two.
    double finger_span() const;

    Window& window_;
    Runtime& runtime_;
    std::map<SDL_FingerID, Point> fingers_;
    bool focused_ = true;
};

}  // namespace vantrel
