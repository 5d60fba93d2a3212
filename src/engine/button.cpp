/*
 * Makes a clip act as a button by connecting pointer listeners to it within the given scope. The
 * listeners for the state frames are connected before the caller's own.
 */
#include "engine/button.h"

namespace vantrel {

void wire_button(Scope& scope, const ClipPtr& clip, Button button) {
    clip->set_input(Input::whole);
    clip->set_hand_cursor(true);
    if (button.shows_states) {
        // The raw pointer matters: a captured `ClipPtr` would make the clip keep itself alive
        // through its own listeners.
        const auto show_on = [&](Pointer event, int frame) {
            // Only the clip itself calls its listeners, so it is alive whenever this runs.
            clip->on(scope, event, [target = clip.get(), frame] { target->show_frame(frame); });
        };
        clip->show_frame(Button::normal_frame);
        show_on(Pointer::over, Button::over_frame);
        show_on(Pointer::out, Button::normal_frame);
        show_on(Pointer::down, Button::pressed_frame);
        show_on(Pointer::up, button.released_frame);
    }
    if (button.on_over) clip->on(scope, Pointer::over, std::move(button.on_over));
    if (button.on_click) clip->on(scope, Pointer::click, std::move(button.on_click));
}

}  // namespace vantrel
