#pragma once

#include <map>
#include <optional>
#include <vector>

#include "scene/find_items_manager.h"

namespace vantrel {

struct BombedItem {
    std::size_t ind = 0;
};

inline constexpr EventType<BombedItem> BOMB_ITEM_REMOVED{"BOMB_ITEM_REMOVED"};

/// Decides what a hint points at and what a bomb takes, and shows both: the marks on the picture, and the particles
/// that fly from the bonus buttons. Things are named by their index in the level's elements.
class HintManager final : public Widget {
public:
    /// `view` takes the particles. `marks_layer` is zoomed with the picture, so that marks stay on their things.
    HintManager(GameData& shared, ClipPtr view, ClipPtr marks_layer, const LevelData& level_data, Elements& elements,
                FindItemsManager& list);
    ~HintManager() override;

    bool has_hint() const { return !hint_targets().empty(); }
    /// With the stage point of a button, a particle flies from there before the mark shows.
    void show_hint(std::optional<Point> pt);
    void remove_hint(std::size_t ind);

    /// Whether a bomb could still take something, now or once that has come within reach.
    bool check_bomb_available() const;
    /// Up to `count` things within reach, at random.
    std::vector<std::size_t> get_bomb_elements(std::size_t count) const;
    /// Sends BOMB_ITEM_REMOVED when the thing has left the list.
    void remove_bomb_item(std::size_t ind, Point button_pt);

private:
    std::vector<std::size_t> within_reach() const;
    std::vector<std::size_t> hint_targets() const;
    void fly_hint(Point from, Point to, Action on_arrival);
    void fly_bomb(Point from, Point to, Action on_arrival);
    void fly_particle(Point start, Tween flight, Action on_arrival);

    ClipPtr marks_layer_;
    const LevelData& level_data_;
    Elements& elements_;
    FindItemsManager& list_;
    SparkTrail sparks_;
    std::map<std::size_t, ClipPtr> marks_;
};

}  // namespace vantrel
