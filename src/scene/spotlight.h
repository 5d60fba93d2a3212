#pragma once

#include "utils/component.h"

namespace vantrel {

/// The circle of light through which a dark level's picture is seen. It follows the pointer until the torch is lit.
class Spotlight final : public Widget {
public:
    Spotlight(GameData& shared, ClipPtr mask_circle, ClipPtr content_holder, const ClipPtr& tap_area);

    bool torch_applied() const { return torch_applied_; }
    /// Widens the light until it shows the whole picture, for the rest of the level.
    void show_torch();

private:
    void end_darkness();

    ClipPtr content_holder_;
    Task following_;
    bool torch_applied_ = false;
};

}  // namespace vantrel
