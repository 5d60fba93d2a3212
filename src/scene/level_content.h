#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "utils/component.h"

namespace vantrel {

/// The level that is being played.
struct LevelInfo {
    int level_id = 0;
    LevelRecord level_info;
    std::string location_id;
    bool is_tutorial = false;
};

struct WinParams {
    int level_score = 0;
    Point center_pt;
    /// True when the level was won without a wrong tap.
    bool missclick = false;
    /// The picture of the final item, when the level offered one.
    ClipPtr final_item;
    /// Given at all, even as false, it takes the stars away.
    std::optional<bool> no_stars;
};

struct ProgressParams {
    int level_num = 0;
};

inline constexpr EventType<WinParams> SHOW_WIN{"SHOW_WIN"};
inline constexpr EventType<ProgressParams> UPDATE_PROGRESS{"UPDATE_PROGRESS"};
/// The win is certain, so the clock may stop.
inline constexpr EventType<> TIME_STOP{"TIME_STOP"};

/// How long the level takes to slide into place after a story.
inline constexpr Duration story_glide_time = 1s;
/// The alpha of the overlay beneath a window that must hide the level, since its clock stands still meanwhile.
inline constexpr double hiding_overlay = 0.9;

/// Asks for the window that explains one thing in a level, with an arrow to its stage point.
inline WindowParams level_hint_window(const GameData& game_data, std::string hint_id, Point arrow_pt) {
    constexpr double faint_overlay = 0.1;
    return {.window_id = "level_hint",
            .center_pt = game_data.level_center(),
            .transparency = faint_overlay,
            .hint_id = std::move(hint_id),
            .arrow_pt = arrow_pt};
}

/// What the player plays in a level: the hidden-object scene or a mini-game. One is made for each start of a level
/// and destroyed when the level is left. It may send SHOW_WIN, TIME_STOP, UPDATE_SCORE, UPDATE_PROGRESS,
/// SHOW_WINDOW and SOUND_EVENT. Its operations stand here in the order in which a level calls them.
class LevelContent : public Widget {
public:
    /// Throws std::runtime_error when the level cannot be played.
    virtual void update_content(const LevelInfo& level) = 0;
    /// A new clip with one page of rules on each frame.
    virtual ClipPtr get_info_content() = 0;
    /// Before and after a story, which is told over the content.
    virtual void hide_for_history() {}
    virtual void show_smooth() {}
    virtual void start_level() = 0;

    virtual void bonus_click(const BonusParams& params) = 0;
    virtual void replay_level() {}
    virtual void pause_game() {}
    virtual void resume_game() {}
    virtual void update_language() {}
    virtual int get_items_left() const = 0;

protected:
    using Widget::Widget;
};

/// Makes a mini-game around its level's scene. Its stages are the `level_ids` of the record in `update_content`.
using MinigameFactory = std::function<std::unique_ptr<LevelContent>(GameData&, ClipPtr scene)>;
/// By level type.
using Minigames = std::map<std::string, MinigameFactory>;

/// Something that is still to be tapped in the running level.
struct Thing {
    std::string name;
    /// "object", "final", "tool" or "target".
    std::string role;
    bool in_reach = false;
    /// The first of its two clips, for a difference.
    ClipPtr clip;
};

}  // namespace vantrel
