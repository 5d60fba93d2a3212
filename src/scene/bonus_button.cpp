/*
 * Shows a bonus's count and, in standalone mode, runs its recharge. show_count starts recharge
 * when none is left; recharge ends in credit, at once or when its animation completes, and credit
 * calls show_count again. The start time is kept in the user data, so a recharge can outlast its
 * animation.
 */
#include "scene/bonus_button.h"

namespace vantrel {
namespace {

constexpr double cover_brightness = 0.25;
/// The width that a recharge cover still has when it comes off.
constexpr double last_strip = 10;

}  // namespace

BonusButton::BonusButton(GameData& shared, ClipPtr view, std::string bonus_id)
    : Widget(shared, std::move(view)),
      bonus_id_(std::move(bonus_id)),
      dark_layer_(this->view()->parent()->add(library().make_layer())) {}

void BonusButton::show_count() {
    const int count = user_data().bonus_count(bonus_id_);
    field("amount")->set_text(std::to_string(count));
    if (const ClipPtr label = view()->find("buy_label")) {
        const bool for_sale = count <= 0 && game_data.shop_item_of_type(bonus_id_);
        label->set_visible(for_sale);
        child("amount")->set_visible(!for_sale);
    }
    if (count <= 0 && game_data.standalone.active) recharge();
}

void BonusButton::grey_out() {
    add_cover();
}

void BonusButton::uncover() {
    scope.clear();
    dark_layer_->remove_children();
}

ClipPtr BonusButton::add_cover() {
    // The button goes to its normal frame first, or the snapshot would keep a hover or pressed
    // look.
    view()->show_frame(Button::normal_frame);
    const ClipPtr cover = dark_layer_->add(library().make_layer());
    cover->add(view()->snapshot());
    cover->add(library().make_area({.box = view()->bounds()}));
    cover->set_brightness(cover_brightness);
    return cover;
}

void BonusButton::recharge() {
    uncover();
    const Duration now = runtime().host.clock.since_1970();
    // try_emplace leaves a start time that is already there alone, so a recharge is picked up
    // instead of started over.
    const Duration started(ensure(user_data().recharging).try_emplace(bonus_id_, now.count()).first->second);
    const Duration total = std::chrono::seconds(game_data.standalone.recharge_time[bonus_id_]);
    const Duration passed = std::max(now - started, 0ms);
    if (passed > total || total <= 0ms) return credit();
    if (!view()->visible()) return;

    const ClipPtr cover = add_cover();
    const ClipPtr mask = dark_layer_->add(library().make_area({.box = view()->bounds()}));
    const double way = view()->width() - last_strip;
    cover->set_mask(mask);
    // With a width of 110, way is 100. At 15 s of 60 s the mask starts at x 25 and slides to 100
    // in the remaining 45 s, so the cover shrinks from the left until a strip of 10 is left.
    mask->set_x(way * (std::chrono::duration<double>(passed) / total));
    scope.animate(mask, {.time = total - passed, .x = way, .on_complete = [this, cover, mask] {
                             cover->remove_from_parent();
                             mask->remove_from_parent();
                             credit();
                         }});
}

void BonusButton::credit() {
    // Without this the next recharge would find the old start time and be credited too early.
    ensure(user_data().recharging).erase(bonus_id_);
    int& count = user_data().bonuses[bonus_id_];
    count = std::max(count, 0) + 1;
    show_count();
}

}  // namespace vantrel
