#pragma once

#include "scene/bonus_panel.h"

namespace vantrel {

/// The bonus panel of mini-game levels: skip, freeze and replay, over a bar of the stages done.
/// Also sends REPLAY_LEVEL.
class MinigamePanel final : public BonusPanel {
public:
    explicit MinigamePanel(GameData& shared);

    void update_panel(const LevelInfo& level) override;
    void update_progress(int level_num) { child("progress_bar")->show_frame(level_num + 1); }

private:
    void skip();
    void offer(const std::string& bonus_id) override;
};

}  // namespace vantrel
