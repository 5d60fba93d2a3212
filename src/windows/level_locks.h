#pragma once

#include "windows/game_window.h"

namespace vantrel {

/// Tells that a level needs more stars, and offers to open it for coins.
class NoStars : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    void unlock(int level_id);
};

/// The same for a level that needs more achievements; it also leads to the list of them.
class NoAchievements final : public NoStars {
public:
    using NoStars::NoStars;
    void init(const WindowParams& params) override;
};

}  // namespace vantrel
