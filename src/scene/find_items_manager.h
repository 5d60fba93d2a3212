#pragma once

#include <optional>

#include "scene/inventory.h"
#include "scene/slot_bar.h"
#include "scene/spark_trail.h"

namespace vantrel {

/// The bar below the picture, which shows what is still to be found: slots and the inventory on a list level, the
/// sample on a sample level, a count alone for differences. It carries found things out of the picture into itself.
/// Things are named by their index in the level's elements.
class FindItemsManager final : public Widget {
public:
    FindItemsManager(GameData& shared, const ClipPtr& view, const LevelRecord& level_info, const LevelData& level_data,
                     const Elements& elements);
    ~FindItemsManager() override;

    /// Whether the thing can be found, hinted or bombed yet.
    bool check_visible(std::size_t ind) const { return !bar_ || bar_->within_reach(ind); }
    /// The stage point at which the list shows the thing.
    Point get_pos(std::size_t ind) const { return bar_ ? bar_->stage_position(ind) : get_similar_items_pt(); }
    /// On a sample level only.
    Point get_similar_items_pt() const { return child("similar_items.bg")->to_stage(); }
    /// On a list level only.
    Inventory& inventory() { return inventory_.value(); }

    /// Flies a tapped thing in. `scale` is the one at which the picture shows it.
    void remove_item(std::size_t ind, double scale, Action on_complete);
    void bomb_item(std::size_t ind, Action on_complete);
    /// Counts one thing as gone.
    void update_items_bar();
    void update_language();

private:
    void show_sample(const ClipPtr& sample);
    ClipPtr lift_out(std::size_t ind);
    void fly_tool(const ClipPtr& tool);
    void fly(const ClipPtr& thing, double scale, Point end, Action on_landed);
    void show_count();

    const Elements& elements_;
    bool mirrored_;
    int items_left_;
    ClipPtr moving_holder_;
    SparkTrail sparks_;
    std::optional<SlotBar> bar_;
    std::optional<Inventory> inventory_;
};

}  // namespace vantrel
