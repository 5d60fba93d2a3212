#pragma once

#include "scene/hidden_panel.h"
#include "scene/level_coins.h"
#include "scene/minigame_panel.h"
#include "scene/time_manager.h"

namespace vantrel {

inline constexpr EventType<> SHOW_INFO{"SHOW_INFO"};

/// The panel beside the picture: the countdown, the score, the purse, the bonus panel that suits the level, and the
/// buttons that open windows. Sends SHOW_INFO, TIME_OUT and UPDATE_COINS, and the events of its bonus panels.
class RightPanel final : public Widget {
public:
    /// `overlay` lies above the level's content, and has the layers for what reaches out over the picture.
    RightPanel(GameData& shared, ClipPtr view, const ClipPtr& overlay, std::function<bool()> has_hint);

    TimeManager& time_manager() { return time_manager_; }

    void update_panel(const LevelInfo& level);
    /// The level is left. Coins that are still on their way to the purse are credited at once.
    void destroy();

    void update_progress(const ProgressParams& params) { minigame_panel_.update_progress(params.level_num); }
    void update_score(const ScoreParams& params);
    void update_coins(const CoinsParams& params);
    void update_bonuses();
    void update_language();
    void show_bonus_inavailable(const std::string& bonus_id);
    void remove_level_coin(const CaughtCoin& coin);
    /// The stage points of the purse and the bonus buttons: "coins", "hint", "bomb", "freeze" and "torch".
    std::map<std::string, Point> get_pts() const;

private:
    void wire_buttons();
    void host(BonusPanel& panel);
    void credit_coin(const ClipPtr& coin);

    TimeManager time_manager_;
    HiddenPanel hidden_panel_;
    MinigamePanel minigame_panel_;
    /// Null between levels.
    BonusPanel* game_panel_ = nullptr;
    ClipPtr moving_holder_;
    int score_ = 0;
};

}  // namespace vantrel
