#pragma once

#include "utils/component.h"

namespace vantrel {

/// The tool has been let go, wherever that was.
inline constexpr EventType<> APPLY_INVENTORY{"APPLY_INVENTORY"};

/// The slot that holds the tool once it is found, and from which the player drags it over the picture.
class Inventory final : public Widget {
public:
    Inventory(GameData& shared, ClipPtr view);

    void add_inventory(ClipPtr tool);
    /// The stage point at which the tool rests.
    Point get_content_pos() const { return holder_->to_stage(); }
    void move_back();
    /// Slides the tool, if there is one, to the stage point and back.
    void show_hint(Point pt);
    void update_language();

    /// The tool has been used on its target.
    bool deployer_applied = false;

private:
    void start_drag(Point press);

    ClipPtr holder_;
    ClipPtr tool_;
    Scope drag_;
};

}  // namespace vantrel
