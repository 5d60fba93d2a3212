#pragma once

#include "windows/game_window.h"

namespace vantrel {

/// Shows off the level's final item. It stays beneath the level complete window, whose close removes both.
class FinalItem final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    void show_item(const ClipPtr& item);
};

/// The base of the windows that end a lost level.
class LostLevelWindow : public GameWindow {
public:
    using GameWindow::GameWindow;

protected:
    void return_to_map();
};

/// Tells how many things were left when the time ran out.
class TimeOut final : public LostLevelWindow {
public:
    using LostLevelWindow::LostLevelWindow;
    void init(const WindowParams& params) override;
};

/// The time-out window of standalone mode, which offers another try.
class LevelFailed final : public LostLevelWindow {
public:
    using LostLevelWindow::LostLevelWindow;
    void init(const WindowParams& params) override;
};

/// Asks whether to give the level up.
class QuitYesNo final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;
};

}  // namespace vantrel
