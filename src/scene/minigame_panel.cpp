/*
 * Wires skip and replay for mini-games, and sets the stage bar back whenever a level starts.
 */
#include "scene/minigame_panel.h"

namespace vantrel {

MinigamePanel::MinigamePanel(GameData& shared) : BonusPanel(shared, "MinigamePanel", {"freeze"}) {
    wire(button("skip"), [this] { skip(); });
    wire(child("button_replay"), [this] {
        send(REPLAY_LEVEL);
        play_sound("button_click");
    });
}

void MinigamePanel::update_panel(const LevelInfo& level) {
    update_progress(0);
    BonusPanel::update_panel(level);
}

void MinigamePanel::skip() {
    // With an empty stock in standalone mode, the skip is sent directly; in every other case it
    // goes through use.
    const bool is_free = game_data.standalone.active && user_data().bonus_count("skip") <= 0;
    is_free ? send_bonus_click("skip") : use("skip");
}

void MinigamePanel::offer(const std::string& bonus_id) {
    WindowParams shop = shop_window(bonus_id);
    shop.transparency = hiding_overlay;
    send(SHOW_WINDOW, shop);
}

}  // namespace vantrel
