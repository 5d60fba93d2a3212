/*
 * Runs the reward boxes: keys open them, touched prizes fly to their counters, and leaving returns
 * to the map. Each opened box costs a key, and the first one brings in the offer of more.
 * purchase_complete turns an order into keys, after which the window leaves by itself once the
 * keys are spent and the last prize has landed. Prizes are credited through credit, whether they
 * are touched or still lie in a box when the window goes.
 */
#include "windows/level_bonus.h"

#include <algorithm>

#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr int box_count = 6;
constexpr int free_keys = 1;
constexpr Duration drop_delay = 500ms;
constexpr Duration drop_interval = 100ms;
constexpr Duration offer_delay = 1s;
constexpr Duration flight_time = 500ms;

}  // namespace

void LevelBonus::init(const WindowParams& params) {
    level_id_ = params.level_id.value_or(0);
    pts_ = params.pts;
    show_phrase("title_txt", "1");
    wire_frame_button(
        "button_continue", "2", [this] { leave(); }, Hover::silent);
    wire_plain_button("button_close", [this] { leave(); });
    set_keys(free_keys);
    set_up_offer();
    set_up_boxes();
}

void LevelBonus::set_up_offer() {
    const ClipPtr button = child("button_buy");
    // Hidden and fully transparent until try_to_open brings it in, a second after the first box is
    // opened.
    button->set_visible(false);
    button->set_alpha(0);
    keys_item_ = game_data.shop_item_of_type("keys");
    if (!keys_item_) return;

    show_money_price(button, *keys_item_);
    show_number("button_buy.amount_txt", keys_item_->amount, "+");
    const auto order_keys = [this] {
        // First, because the store may answer inside the call.
        offer_ = Offer::ordered;
        utils().start_purchase(*keys_item_);
    };
    wire_plain_button("button_buy", order_keys, Hover::silent);
}

void LevelBonus::set_up_boxes() {
    for (int number = 1; number <= box_count; ++number) {
        BoxItem& box = boxes_.emplace_back(game_data, child("box_items_holder.box_item" + std::to_string(number)));
        relay(box, SOUND_EVENT);
        listen(box, BoxItem::BOX_CLICKED, [this, &box] { try_to_open(box); });
        listen(box, BoxItem::MOVE_WIN_ITEM, [this](const BoxItem::Collected& prize) { fly_prize(prize); });
        // The boxes start from the last: box 6 is passed 0 ms and box 1 is passed 500 ms, on top
        // of the half second that all of them wait here.
        scope.delay(drop_delay, [&box, number] { box.drop(drop_interval * (box_count - number)); });
    }
}

bool LevelBonus::purchase_complete() {
    // Keys that weren't ordered here are refused, and so is a second confirmation of the same
    // order.
    if (offer_ != Offer::ordered) return false;
    offer_ = Offer::bought;
    // Replaces the count, yet loses nothing: the button that orders keys shows up only after the
    // free key has been spent.
    set_keys(keys_item_->amount);
    child("button_buy")->set_visible(false);
    return true;
}

void LevelBonus::set_keys(int keys) {
    keys_ = keys;
    show_number("current_keys_txt", keys, "x");
}

void LevelBonus::try_to_open(BoxItem& box) {
    if (keys_ == 0) {
        // Once the bought keys are spent too, a press on a box is ignored without the shake.
        if (offer_ != Offer::bought) shake_key();
        return;
    }
    box.open_box(utils().get_win_bonus(level_id_));
    play_sound("case_open");
    set_keys(keys_ - 1);
    if (offer_ == Offer::bought || !keys_item_) return;
    scope.delay(offer_delay, [this] {
        child("button_buy")->set_visible(true);
        scope.animate(child("button_buy"), {.time = 500ms, .alpha = 1});
    });
}

void LevelBonus::shake_key() {
    scope.animate_steps(child("key"), {{.time = 200ms, .scale = 1.2, .rotation = 30},
                                       {.time = 200ms, .rotation = -30},
                                       {.time = 200ms, .scale = 1, .rotation = 0}});
    play_sound("no_keys");
}

void LevelBonus::fly_prize(const BoxItem::Collected& prize) {
    // Credited before the picture flies, so closing the window in mid-flight can't lose the prize.
    // Only the announcement waits, for the 500 ms until the landing.
    credit(prize.win_bonus, flight_time);

    const ClipPtr layer = child("moving_holder");
    layer->add(prize.mc)->set_position(layer->from_stage(prize.start_pt));
    const auto landed = [this, picture = prize.mc] {
        picture->remove_from_parent();
        if (all_is_taken()) leave();
    };
    Tween flight{.time = flight_time, .on_complete = landed};
    // Energy has no counter inside a level.
    if (const auto counter = pts_.find(prize.win_bonus.type); counter != pts_.end()) {
        flight.to = layer->from_stage(counter->second);
    } else {
        flight.alpha = 0;
    }
    scope.animate(prize.mc, std::move(flight));
    play_sound("find_coin");
}

void LevelBonus::credit(const WinBonus& prize, Duration announce_after) {
    utils().add_win_bonus(prize);
    // In follow_ups rather than scope, so that the counters hear of the prize even after the
    // window is gone.
    follow_ups.delay(announce_after, [this, prize] {
        if (prize.type == "coins") {
            send(COINS_COUNT, {prize.amount});
        } else {
            send(prize.type == "energy" ? UPDATE_ENERGY : UPDATE_BONUS);
        }
    });
}

void LevelBonus::credit_uncollected() {
    // A box must have given up its prize by the time it reports MOVE_WIN_ITEM, or the prize would
    // be credited a second time here.
    for (const BoxItem& box : boxes_) {
        if (const auto& prize = box.get_win_bonus()) credit(*prize, 0ms);
    }
}

bool LevelBonus::all_is_taken() const {
    const auto holds_prize = [](const BoxItem& box) { return box.get_win_bonus().has_value(); };
    // Spending the free key alone doesn't count as finished, which keeps the window open for the
    // offer.
    return offer_ == Offer::bought && keys_ == 0 && std::none_of(boxes_.begin(), boxes_.end(), holds_prize);
}

void LevelBonus::leave() {
    // A window that closes itself gets no on_swept_away, which is why the prizes left in the boxes
    // are credited below. Closing also ends scope, so a picture still in flight can't call leave
    // again.
    close();
    stop_sounds("score");
    play_sound("button_click");
    return_to_map_after_win(level_id_);
    credit_uncollected();
    request_advert();
}

}  // namespace vantrel
