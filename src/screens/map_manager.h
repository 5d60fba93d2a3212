#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "screens/level_item.h"

namespace vantrel {

inline constexpr EventType<LevelParams> START_LEVEL{"START_LEVEL"};

/// The map's carousel: a row of level tiles that follows the finger, flings, and comes to rest with one tile in
/// the middle, whose name stands above the row. Sends START_LEVEL and SOUND_EVENT.
class MapManager final : public Component {
public:
    /// Takes charge of the map's `items_holder` and `item_title`, and keeps drags off its page buttons.
    MapManager(GameData& shared, ClipPtr map);

    /// Builds the tiles and rests on the first level not yet passed. Called once.
    void update_levels();
    /// Aims at the first level not yet passed, and moves nothing.
    void set_current_level();
    /// A new scroll replaces a running one, and takes over its `on_complete` when it brings none.
    void scroll_to_target(Action on_complete = {});
    /// Refreshes one tile from the player record, or all of them for a negative index.
    void update_level_items(int level_id);
    void unlock_level(int level_id) { tile(level_id).unlock_level(); }
    void left_page() { turn_page(-1); }
    void right_page() { turn_page(+1); }

    const PassedLevel& get_level_info(int level_id) const { return tile(level_id).get_level_info(); }
    int get_current_level() const { return current_level_; }
    Point get_current_level_pt() const { return tile(current_level_).view()->to_stage(); }

    void add_listeners();
    /// A drag stops where it is; a fling or a scroll runs to its end.
    void remove_listeners();

    void update_language();
    void achievement_shown();

private:
    /// What is known of the latest press. Lengths are in the map's units.
    struct MouseInfo {
        bool down = true;
        /// The farthest that the pointer has gone from the press, in any direction.
        double delta_move = 0;
        /// Units per millisecond, newest first.
        std::deque<double> speed;
        Duration prev_time{};
        Point press_pt;
        Point prev_pt;
        /// The part of a unit that the row has yet to follow.
        double carry = 0;
    };

    LevelItem& tile(int level_id) const { return *level_items_.at(level_id); }
    int tile_count() const { return static_cast<int>(level_items_.size()); }
    void load_icons();

    void press(Point point);
    void drag(Point point);
    void release();
    void tap(int level_id);
    void fling(int step);
    void turn_page(int direction);

    void move_to(int items_pos);
    void show_position();
    void write_title();

    ClipPtr map_;
    ClipPtr items_holder_;
    TextFieldPtr title_;
    int init_x_;
    int item_title_y_;
    std::vector<std::unique_ptr<LevelItem>> level_items_;

    int items_pos_ = 0;
    /// The tile nearest the middle.
    int current_level_ = 0;
    /// The tile that the row rests on or is scrolling to.
    int target_level_ = 0;
    /// The tiles that are larger than a side tile.
    std::vector<int> prev_scaled_;
    int awaited_icons_ = 0;

    std::optional<MouseInfo> mouse_info_;
    Action on_scrolled_;
    /// The running fling or scroll.
    Task motion_;
    Scope listeners_;
};

}  // namespace vantrel
