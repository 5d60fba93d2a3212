/*
 * Ties the clock, the score, the purse and two bonus panels together, and relays their events to
 * the outside. Both bonus panels live as long as this one; update_panel shows the one that suits
 * the level and points game_panel_ at it, and destroy clears that pointer, so bonus updates
 * between levels do nothing. A caught coin is credited when its flight ends or when the level is
 * left, whichever comes first.
 */
#include "scene/right_panel.h"

#include "core/game_utils.h"
#include "scene/hidden_utils.h"

namespace vantrel {
namespace {

constexpr Duration coin_flight_time = 500ms;

}  // namespace

RightPanel::RightPanel(GameData& shared, ClipPtr view, const ClipPtr& overlay, std::function<bool()> has_hint)
    : Widget(shared, std::move(view)),
      time_manager_(shared, child("time_manager")),
      hidden_panel_(shared, overlay->child("hint_holder"), std::move(has_hint)),
      minigame_panel_(shared),
      moving_holder_(overlay->child("moving_holder")) {
    wire_buttons();
    host(hidden_panel_);
    host(minigame_panel_);
    relay(minigame_panel_, REPLAY_LEVEL);
    relay(time_manager_, TIME_OUT);
}

void RightPanel::wire_buttons() {
    const auto wire = [this](std::string_view name, Action on_click) {
        wire_button(scope, child(name), {.on_click = std::move(on_click), .on_over = hover_sound()});
    };
    wire("button_info", [this] {
        send(SHOW_INFO);
        play_sound("window_open");
    });
    wire("button_home", [this] {
        send(SHOW_WINDOW, {.window_id = "quit_yes_no", .transparency = hiding_overlay});
        play_sound("window_open");
    });
    wire("button_options", [this] { send(SHOW_WINDOW, {.window_id = "options"}); });
    // The frames of this button are languages, so its face answers the pointer for it.
    wire("button_language.face", [this] { send(SHOW_WINDOW, {.window_id = "select_language"}); });
}

void RightPanel::host(BonusPanel& panel) {
    // Both panels share this holder, and update_panel leaves just one of them visible.
    child("game_panel_holder")->add(panel.view());
    relay(panel, SHOW_WINDOW, SOUND_EVENT, CHECK_BONUS_AVAILABLE);
    listen(panel, BONUS_CLICK, [this](const BonusParams& params) {
        // The clock shows the freeze starting from the point that came with the click.
        if (params.bonus_id == "freeze") time_manager_.show_freeze(params.pt);
        if (params.bonus_id != "skip") play_sound(params.bonus_id);
    });
    relay(panel, BONUS_CLICK);
}

void RightPanel::update_panel(const LevelInfo& level) {
    const bool hidden = is_hidden_level(level.level_info.type);
    hidden_panel_.view()->set_visible(hidden);
    minigame_panel_.view()->set_visible(!hidden);
    // The cast gives both branches a common type, as pointers to the two panel classes don't
    // convert to each other.
    game_panel_ = hidden ? static_cast<BonusPanel*>(&hidden_panel_) : &minigame_panel_;
    game_panel_->update_panel(level);

    // Takes back the input block that destroy leaves behind.
    view()->set_input(Input::normal);
    child("button_language")->set_visible(game_data.loading_params.net_id != "ok");
    for (const char* name : {"coins_card", "coins_txt", "coins_mc"}) {
        child(name)->set_visible(!game_data.standalone.active);
    }
    // Has to precede update_language, which writes the kept score through update_score.
    score_ = 0;
    update_language();
    update_coins({});
}

void RightPanel::destroy() {
    time_manager_.destroy();
    // The pointer is null before the panel's own destroy runs, and a second call passes it by.
    if (game_panel_) std::exchange(game_panel_, nullptr)->destroy();
    // Loops over a copy, since credit_coin takes each coin out of the holder. Every child counts
    // as a coin here, so nothing else may be put into moving_holder_.
    for (const ClipPtr& coin : std::vector(moving_holder_->children())) credit_coin(coin);
    // It stays in sight while the screen fades.
    view()->set_input(Input::none);
}

void RightPanel::update_score(const ScoreParams& params) {
    // A score is kept, while a delta is only shown: with 100 kept, a delta of 20 shows 120, and
    // the next empty call shows 100 again.
    score_ = params.score.value_or(score_);
    utils().update_text(field("score_txt"), {"game_play", "right_panel", "1"},
                        ' ' + std::to_string(score_ + params.delta_score.value_or(0)));
}

void RightPanel::update_coins(const CoinsParams& params) {
    // Without a given amount, the player's own balance is shown.
    field("coins_txt")->set_text(std::to_string(static_cast<int>(params.coins.value_or(user_data().coins))));
}

void RightPanel::update_bonuses() {
    if (game_panel_) game_panel_->update_bonuses();
}

void RightPanel::update_language() {
    child("button_language")->show_frame(game_data.shown_language());
    update_score({});
    time_manager_.update_language();
}

void RightPanel::show_bonus_inavailable(const std::string& bonus_id) {
    if (game_panel_) game_panel_->show_bonus_inavailable(bonus_id);
}

void RightPanel::remove_level_coin(const CaughtCoin& coin) {
    const ClipPtr clip = moving_holder_->add(coin.level_coin);
    // Placed by its stage point, so that the coin doesn't jump when it changes parents.
    clip->set_position(moving_holder_->from_stage(coin.pt));
    clip->child("glow")->set_visible(false);
    scope.animate(clip, {.time = coin_flight_time,
                         .to = moving_holder_->from_stage(child("coins_mc")->to_stage()),
                         .on_complete = [this, clip] { credit_coin(clip); }});
}

void RightPanel::credit_coin(const ClipPtr& coin) {
    // When destroy calls this in mid-flight, the flight must not end later and credit the coin
    // again. A coin that has landed is out of the holder, so destroy no longer finds it.
    coin->stop_animations();
    coin->remove_from_parent();
    utils().find_coin();
    send(UPDATE_COINS);
}

std::map<std::string, Point> RightPanel::get_pts() const {
    std::map<std::string, Point> pts{{"coins", child("coins_mc")->to_stage()}};
    // The hidden-object panel is asked even while the mini-game panel is showing.
    for (const char* id : {"hint", "bomb", "freeze", "torch"}) pts[id] = hidden_panel_.get_pt(id);
    return pts;
}

}  // namespace vantrel
