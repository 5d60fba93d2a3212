#pragma once

#include <array>
#include <list>
#include <utility>
#include <vector>

#include "windows/game_window.h"

namespace vantrel {

/// The badge of one achievement, earned or with the progress towards it. It asks for its tip when the pointer
/// rests on it or taps it.
class AchievementIcon final : public Widget {
public:
    static constexpr EventType<> SHOW_HINT{"SHOW_HINT"};
    static constexpr EventType<> HIDE_HINT{"HIDE_HINT"};

    AchievementIcon(GameData& shared, ClipPtr placed, const AchievementRecord& record, bool earned);

private:
    Task tip_delay_;
};

/// Shows every achievement, on three pages.
class UserAchievements final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    void build_icons();
    void show_page(std::size_t page);
    void show_tip(const ClipPtr& icon, const AchievementRecord& record);
    void keep_tip_inside();

    std::array<std::list<AchievementIcon>, 3> pages_;
    ClipPtr tip_;
    /// The parts of the tip that move together, and where they were authored.
    std::vector<std::pair<ClipPtr, Pose>> tip_box_;
    Pose tip_pointer_;
};

}  // namespace vantrel
