/*
 * Speaks EWMH to an X11 window manager. The constructor keeps the X11 handles only if SDL runs on
 * X11; without them requests are refused and events ignored. Asking and learning are separate:
 * request_full_screen only sends a message, and `full_screen_` changes when `take` sees the
 * window's state property change and reads it back.
 */
#include "host/desktop/window_manager_state.h"

#include <algorithm>
#include <vector>

// Last, for the macros of Xlib.
#include <SDL_syswm.h>

namespace vantrel {
namespace {

/// The values of _NET_WM_STATE client messages, as the Extended Window Manager Hints define them.
constexpr long remove_state = 0;
constexpr long add_state = 1;
constexpr long from_an_application = 1;
constexpr long longest_state = 64;

}  // namespace

struct WindowManagerState::X11 {
    ::Display* display;
    ::Window window;
    Atom state;
    Atom full_screen;
    Atom supporting_check;

    /// The atoms of a property of `from` that lists atoms.
    std::vector<Atom> atoms(::Window from, Atom property, Atom type) const {
        Atom found_type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        std::vector<Atom> atoms;
        if (XGetWindowProperty(display, from, property, 0, longest_state, False, type, &found_type, &format, &count,
                               &left, &data) == Success &&
            found_type == type && format == 32) {
            // Xlib hands out 32-bit items as longs, even where a long has 64 bits, so the data
            // must not be read as 32-bit integers.
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            atoms.assign(values, values + count);
        }
        if (data) XFree(data);
        return atoms;
    }

    /// The window manager ignores requests for a window that it has not mapped yet; SDL sets those itself.
    bool managed() const {
        XWindowAttributes attributes{};
        // A running EWMH window manager sets this property on the root window. It holds a window
        // ID, which Xlib passes as an unsigned long just like an atom, so `atoms` can read it.
        return !atoms(DefaultRootWindow(display), supporting_check, XA_WINDOW).empty() &&
               XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    }
};

WindowManagerState::WindowManagerState(SDL_Window& window) {
    SDL_SysWMinfo info;
    // SDL checks this version to know the layout of the struct, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* display = info.info.x11.display;
    x11_ = std::make_unique<X11>(X11{
        .display = display,
        .window = info.info.x11.window,
        .state = XInternAtom(display, "_NET_WM_STATE", False),
        .full_screen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False),
        .supporting_check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
    });
    // SDL leaves these events off by default, and `take` would get none.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// Defined here, where X11 is a complete type, as the unique_ptr needs to delete it.
WindowManagerState::~WindowManagerState() = default;

bool WindowManagerState::request_full_screen(bool on) const {
    if (!x11_ || !x11_->managed()) return false;
    XEvent event{};
    event.xclient = {
        .type = ClientMessage,
        .window = x11_->window,
        .message_type = x11_->state,
        .format = 32,
    };
    event.xclient.data.l[0] = on ? add_state : remove_state;
    event.xclient.data.l[1] = static_cast<long>(x11_->full_screen);
    event.xclient.data.l[3] = from_an_application;
    // Window managers listen on the root window with these masks; sent to the window itself, the
    // message would miss them.
    XSendEvent(x11_->display, DefaultRootWindow(x11_->display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x11_->display);
    // This means sent, not granted: the window manager may still refuse.
    return true;
}

void WindowManagerState::take(const SDL_SysWMmsg& message) {
    if (!x11_ || message.subsystem != SDL_SYSWM_X11) return;
    const XPropertyEvent& event = message.msg.x11.event.xproperty;
    if (event.type != PropertyNotify || event.window != x11_->window || event.atom != x11_->state) return;
    const std::vector<Atom> states = x11_->atoms(x11_->window, x11_->state, XA_ATOM);
    // The event only tells that the property changed, hence the fresh read. A removed property
    // gives an empty list, and so false.
    full_screen_ = std::find(states.begin(), states.end(), x11_->full_screen) != states.end();
}

}  // namespace vantrel
