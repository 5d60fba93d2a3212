#pragma once

#include <optional>
#include <string>
#include <vector>

#include "utils/component.h"

namespace vantrel {

/// Where the achievements service gets the clips of its pop-up, and what the pop-up must leave uncovered.
class AchievementClips {
public:
    virtual ~AchievementClips() = default;
    /// A new pop-up, with the children `achievement_holder` and `txt`.
    virtual ClipPtr get_achievement_window() = 0;
    /// A new badge in its earned look.
    virtual ClipPtr get_achievement(const std::string& id) = 0;
    /// The stage bounds of the open windows, each at its full size, also while it pops in.
    virtual std::vector<Rect> window_areas() const = 0;
};

/// Counts what the player does, and announces each achievement once, when its threshold is reached.
/// Sends SOUND_EVENT and ACHIEVEMENT_SHOWN.
class AchievementsManager final : public Component {
public:
    explicit AchievementsManager(GameData& shared) : Component(shared) {}

    /// `game_windows` must stay alive for as long as updates come. The layer spans the stage.
    void update_manager(AchievementClips& game_windows, ClipPtr sprite_achievements);
    void update_achievement(const AchievementUpdate& update);
    /// A window has opened or closed: a pop-up that is showing moves out of the windows' way, or makes way and
    /// waits where they leave it no room, and one that waits comes on where there is room now.
    void windows_changed();

private:
    void count(const AchievementUpdate& update);
    void count_play_day(int& days);
    void check_thresholds(const std::string& kind);
    void show(const std::string& id);
    void show_next();
    double hidden_x() const;
    std::optional<double> clear_y() const;

    AchievementClips* clips_ = nullptr;
    ClipPtr layer_;
    ClipPtr popup_;
    Rect icon_box_;
    std::string showing_;
    /// Its stay is over, or it makes way.
    bool leaving_ = false;
    /// The newest is shown first.
    std::vector<std::string> waiting_;
};

}  // namespace vantrel
