#pragma once

#include "windows/game_window.h"

namespace vantrel {

/// Gives one short hint inside a level, and points an arrow at what it is about.
class LevelHint final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    void show_arrow(Point target, bool from_above);
};

/// Shows the rules of a level, a page at a time.
class LevelInfoWindow final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    void turn_page(int step);
    void show_scroll_buttons();

    /// One frame for each page.
    ClipPtr pages_;
    int page_ = 1;
};

}  // namespace vantrel
