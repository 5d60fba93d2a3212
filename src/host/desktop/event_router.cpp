/*
 * Sorts SDL events by type and passes them to the stage or the runtime. Mouse positions go back
 * through the inverse of the letterbox first, so the stage gets its own coordinates. Touches serve
 * only the pinch here, for which the position of each finger that is down is kept between events.
 */
#include "host/desktop/event_router.h"

namespace vantrel {

void EventRouter::route(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return runtime_.stage.pointer_move(stage_point(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return on_button(event.button);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return on_finger(event.tfinger);
        case SDL_KEYDOWN:
            return on_key(event.key);
        case SDL_WINDOWEVENT:
            return on_window(event.window);
        case SDL_SYSWMEVENT:
            return window_.take(*event.syswm.msg);
        default:
            return;
    }
}

// The letterbox is worked out anew from the present window size, so a resize cannot leave an old
// mapping behind.
Point EventRouter::stage_point(int x, int y) const {
    return letterbox(window_.size()).inverted()(Point{static_cast<double>(x), static_cast<double>(y)});
}

// SDL reports the first finger on a touch screen as the mouse too.
void EventRouter::on_button(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const Point point = stage_point(event.x, event.y);
    if (event.state == SDL_PRESSED) {
        // A press beside the stage is dropped, but a release is passed on wherever it lands, so
        // that a drag which ends outside still ends.
        if (Stage::area.contains(point)) runtime_.stage.pointer_down(point);
        return;
    }
    runtime_.stage.pointer_up(point);
    // A lifted finger, unlike a mouse, hovers nowhere.
    if (event.which == SDL_TOUCH_MOUSEID) runtime_.stage.pointer_leave();
}

double EventRouter::finger_span() const {
    return fingers_.size() == 2 ? distance(fingers_.begin()->second, fingers_.rbegin()->second) : 0;
}

void EventRouter::on_finger(const SDL_TouchFingerEvent& event) {
    const double before = finger_span();
    const Size size = window_.size();
    // SDL gives finger positions as fractions of the window. Scaled to its size, a distance counts
    // the same across as down.
    fingers_[event.fingerId] = {event.x * size.width, event.y * size.height};
    if (event.type == SDL_FINGERUP) fingers_.erase(event.fingerId);
    const double after = finger_span();
    // When the second finger lands or one of two lifts, one span is 0 and nothing is emitted,
    // which also rules out a division by zero. Spans of 200 and then 250 give a factor of 1.25.
    if (before > 0 && after > 0) runtime_.stage.pinch.emit(after / before, after / before);
}

void EventRouter::on_key(const SDL_KeyboardEvent& event) {
    if (event.repeat) return;
    const SDL_Keycode key = event.keysym.sym;
    // This press is used up by leaving full screen; only the next Escape counts as the back key.
    if (key == SDLK_ESCAPE && window_.full_screen()) return window_.set_full_screen(false);
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) runtime_.back_key.emit();
}

void EventRouter::on_window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return runtime_.stage.invalidate();
        case SDL_WINDOWEVENT_LEAVE:
            return runtime_.stage.pointer_leave();
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return set_focus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return set_focus(false);
        default:
            return;
    }
}

void EventRouter::set_focus(bool focused) {
    if (std::exchange(focused_, focused) != focused) runtime_.focus_changed.emit(focused);
}

}  // namespace vantrel
