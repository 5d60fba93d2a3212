/*
 * Wires the buttons of the bonuses and decides what a tap on one does. A tap reaches use, which
 * spends a bonus if there is one and otherwise, outside standalone mode, calls the derived class's
 * offer. update_panel has to come before the taps, since it sets the level id that bonus_use and
 * the shop window are given.
 */
#include "scene/bonus_panel.h"

#include "core/game_utils.h"

namespace vantrel {

BonusPanel::BonusPanel(GameData& shared, std::string_view symbol, std::initializer_list<std::string> counted)
    : Widget(shared, symbol) {
    for (const std::string& id : counted) {
        buttons_.try_emplace(id, shared, button(id), id);
        // The handler holds its own copy of the id, because the strings in the list end with the
        // constructor call.
        wire(button(id), [this, id] { use(id); });
    }
}

void BonusPanel::wire(const ClipPtr& clip, Action on_click) {
    wire_button(scope, clip,
                {.on_click = std::move(on_click), .on_over = hover_sound(), .released_frame = Button::normal_frame});
}

void BonusPanel::update_panel(const LevelInfo& level) {
    level_id_ = level.level_id;
    update_bonuses();
}

void BonusPanel::update_bonuses() {
    for (auto& entry : buttons_) entry.second.show_count();
}

void BonusPanel::show_bonus_inavailable(const std::string& bonus_id) {
    if (buttons_.contains(bonus_id)) buttons_.at(bonus_id).grey_out();
}

void BonusPanel::destroy() {
    // Running recharge animations stop along with the covers; a later update_bonuses picks them up
    // from their start times.
    for (auto& entry : buttons_) entry.second.uncover();
}

Point BonusPanel::get_pt(const std::string& bonus_id) const {
    return button(bonus_id)->to_stage({0, button(bonus_id)->height() / 2});
}

void BonusPanel::send_bonus_click(const std::string& bonus_id) {
    send(BONUS_CLICK, {bonus_id, button(bonus_id)->stage_bounds().center()});
}

void BonusPanel::use(const std::string& bonus_id) {
    if (user_data().bonus_count(bonus_id) > 0) {
        utils().bonus_use(bonus_id, level_id_, [&](const Result&) {
            send_bonus_click(bonus_id);
            if (buttons_.contains(bonus_id)) buttons_.at(bonus_id).show_count();
            send(CHECK_BONUS_AVAILABLE, {bonus_id});
        });
    } else if (!game_data.standalone.active) {
        // In standalone mode a tap with none left does nothing, as the bonus comes back by
        // recharging.
        offer(bonus_id);
        play_sound("window_open");
    }
}

WindowParams BonusPanel::shop_window(const std::string& bonus_id) const {
    const bool has_choice = game_data.bonus_pack(bonus_id, 1) != nullptr;
    // Over the picture, like every window of a level, so that the panel's score stays in view.
    return {.window_id = has_choice ? "buy_bonus_packs" : "buy_bonus",
            .center_pt = game_data.level_center(),
            .level_id = level_id_,
            .bonus_id = bonus_id};
}

}  // namespace vantrel
