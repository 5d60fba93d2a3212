#pragma once

#include <cmath>
#include <numbers>

namespace vantrel {

enum class Easing { quad_out, quad_in, quad_in_out, sine_in, linear };

/// How far along its way a value is at the share `t` of its time.
inline double eased(Easing easing, double t) {
    switch (easing) {
        case Easing::quad_out:
            return t * (2 - t);
        case Easing::quad_in:
            return t * t;
        case Easing::quad_in_out:
            return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Easing::sine_in:
            return 1 - std::cos(t * std::numbers::pi / 2);
        case Easing::linear:
            break;
    }
    return t;
}

}  // namespace vantrel
