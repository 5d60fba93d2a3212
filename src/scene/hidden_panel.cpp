/*
 * Adapts the bonus panel to hidden-object levels, with a torch button that shows only in dark
 * levels and one tooltip shared by all the buttons. use and offer step in before the base class or
 * the shop window. Tooltips stay off until update_panel allows them, and destroy turns them off
 * again.
 */
#include "scene/hidden_panel.h"

#include "core/game_utils.h"
#include "engine/strings.h"

namespace vantrel {
namespace {

constexpr Duration tooltip_delay = 500ms;
constexpr double tooltip_gap = 20;

}  // namespace

HiddenPanel::HiddenPanel(GameData& shared, ClipPtr hint_holder, std::function<bool()> has_hint)
    : BonusPanel(shared, "HiddenPanel", {"hint", "bomb", "freeze", "torch"}),
      hint_holder_(std::move(hint_holder)),
      has_hint_(std::move(has_hint)),
      tooltip_(library().make("BoostHintPanel")) {
    add_tooltip("hint", "1");
    add_tooltip("bomb", "2");
    add_tooltip("freeze", "3");
    add_tooltip("torch", "4");
}

void HiddenPanel::update_panel(const LevelInfo& level) {
    shows_tooltips_ = !level.is_tutorial;
    button("torch")->set_visible(level.level_info.dark);
    show_torch_price();
    BonusPanel::update_panel(level);
}

void HiddenPanel::destroy() {
    shows_tooltips_ = false;
    hide_tooltip();
    BonusPanel::destroy();
}

void HiddenPanel::show_torch_price() {
    const ShopItem* torch = game_data.shop_item_of_type("torch");
    if (!torch) return;
    field("button_torch.buy_label.amount")->set_text(number_text(torch->price));
    child("button_torch.buy_label.currency_holder")->show_frame(platform().get_currency());
}

void HiddenPanel::use(const std::string& bonus_id) {
    // Returns before BonusPanel::use is reached, so a click with nothing to point at does nothing
    // at all.
    if (bonus_id == "hint" && !has_hint_()) return;
    hide_tooltip();
    BonusPanel::use(bonus_id);
}

void HiddenPanel::offer(const std::string& bonus_id) {
    // Null for the other bonuses, and also for a torch that the shop does not list; both then open
    // the shop window.
    if (const ShopItem* torch = bonus_id == "torch" ? game_data.shop_item_of_type(bonus_id) : nullptr) {
        utils().start_purchase(*torch);
    } else {
        send(SHOW_WINDOW, shop_window(bonus_id));
    }
}

void HiddenPanel::add_tooltip(const std::string& bonus_id, const std::string& phrase_id) {
    const Action show = [this, bonus_id, phrase_id] {
        // Adding the clip here moves it to the current button, and the text is set anew for the
        // same reason.
        hint_holder_->add(tooltip_)->set_position(hint_holder_->from_stage(get_pt(bonus_id)) - Point{tooltip_gap, 0});
        utils().update_text(tooltip_->field("txt"), {"game_play", "hidden_panel", phrase_id});
    };
    button(bonus_id)->on(scope, Pointer::over, [this, show] {
        if (shows_tooltips_) tooltip_delay_ = scope.delay(tooltip_delay, show);
    });
    button(bonus_id)->on(scope, Pointer::out, [this] { hide_tooltip(); });
}

void HiddenPanel::hide_tooltip() {
    // Without the cancel, a pointer that left within the 500 ms would still bring the tooltip up.
    tooltip_delay_.cancel();
    tooltip_->remove_from_parent();
}

}  // namespace vantrel
