/*
 * Holds the found tool in its slot and lets the player drag it over the picture. A press on the
 * tool starts a drag that is followed on the stage root, and the release ends it with
 * APPLY_INVENTORY. The tool then stays where it was dropped until move_back slides it to the
 * holder's origin. Adding the tool comes first, since tool_ is empty until then.
 */
#include "scene/inventory.h"

#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr Duration slide_time = 500ms;
constexpr double max_tool_scale = 3;

}  // namespace

Inventory::Inventory(GameData& shared, ClipPtr view)
    : Widget(shared, std::move(view)), holder_(child("inventory_holder")), drag_(runtime().scheduler) {
    child("inventory_bg")->set_visible(false);
    update_language();
}

void Inventory::add_inventory(ClipPtr tool) {
    tool_ = holder_->add(std::move(tool));
    tool_->set_position({});
    tool_->set_scale(std::min(max_tool_scale, scale_to_fit(tool_->size(), child("inventory_bg")->size())));
    tool_->set_input(Input::whole);
    tool_->set_hand_cursor(true);
    tool_->on(scope, Pointer::down, [this](Point press) { start_drag(press); });
}

void Inventory::start_drag(Point press) {
    drag_.clear();
    tool_->stop_animations();
    // The tool keeps its distance from the pointer: pressed at (10, 5) from its origin, it follows
    // at (-10, -5) instead of jumping there.
    const Point grip = tool_->position() - holder_->from_stage(press);
    const ClipPtr& stage = runtime().stage.root();
    stage->on(drag_, Pointer::move, [this, grip](Point pt) { tool_->set_position(holder_->from_stage(pt) + grip); });
    stage->on(drag_, Pointer::up, [this] {
        // Cleared before the event goes out, so that show_hint finds no drag any more.
        drag_.clear();
        send(APPLY_INVENTORY);
    });
}

void Inventory::move_back() {
    scope.animate(tool_, {.time = slide_time, .to = Point{}});
}

void Inventory::show_hint(Point pt) {
    // A free hint may come at any moment, and must not pull the tool out of the player's hand.
    if (!tool_ || !drag_.empty()) return;
    scope.animate(tool_, {.time = slide_time, .to = holder_->from_stage(pt), .on_complete = [this] { move_back(); }});
}

void Inventory::update_language() {
    utils().update_text(field("inventory_txt"), {"game_play", "inventory", "1"});
}

}  // namespace vantrel
