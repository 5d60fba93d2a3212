#pragma once

#include "engine/clip.h"

namespace vantrel {

struct Button {
    static constexpr int normal_frame = 1;
    static constexpr int over_frame = 2;
    static constexpr int pressed_frame = 3;

    Action on_click;
    Action on_over;
    /// False for a clip whose frames mean something else, such as a language or a setting.
    bool shows_states = true;
    int released_frame = over_frame;
};

/// Makes the clip a button for as long as the scope lasts: it takes input as a whole, shows the hand cursor,
/// and follows the pointer with its three frames.
void wire_button(Scope& scope, const ClipPtr& clip, Button button);

}  // namespace vantrel
