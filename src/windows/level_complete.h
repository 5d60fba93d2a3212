#pragma once

#include "windows/game_window.h"

namespace vantrel {

/// Celebrates a won level: counts the time score up and reveals the stars one by one. It leads to the reward
/// boxes after a first win, and otherwise to the map.
class LevelComplete final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    void on_swept_away() override;
    ClipPtr star(int number) const;
    void start_counting();
    void count(int tick, int ticks);
    void reveal_star(int number);
    void fill_star(int number);
    void leave();

    LevelResult result_;
    Task counting_;
    bool counted_ = false;
};

}  // namespace vantrel
