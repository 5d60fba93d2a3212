/*
 * Runs two offers for real money. The bonus pack stays open after a click and lets a single
 * purchase start. The coin deal pauses the game's music, loops its own and ticks once a second
 * until its deadline. Running out, closing and being swept away all bring the music back, whereas
 * buying stops just the deal's own track.
 */
#include "windows/special_offers.h"

#include "core/game_utils.h"
#include "engine/strings.h"

namespace vantrel {
namespace {

constexpr const char* deal_music = "super_deal";

}  // namespace

void BuySpecialPack::init(const WindowParams& /*params*/) {
    show_title_and_info();
    wire_plain_button(
        "button_close", [this] { close(); }, Hover::silent);

    const ShopItem* pack = game_data.shop_item_of_type("special_pack");
    child("button_buy")->set_visible(pack != nullptr);
    if (!pack) return;
    show_money_price(child("button_buy"), *pack);
    for (const auto& [bonus_id, amount] : game_data.special_pack.bonuses) {
        // A bonus whose amount field is absent from the layout is skipped; `bomb` looks for
        // `bomb_amount`.
        if (const std::string name = bonus_id + "_amount"; view()->find(name)) show_number(name, amount, "x");
    }
    const auto buy = [this, item = *pack] {
        // `std::exchange` returns the old value, so the first click sees false and starts the
        // purchase, and later clicks do nothing. The flag is not reset while the window lives.
        if (!std::exchange(purchase_started_, true)) utils().start_purchase(item);
    };
    wire_frame_button("button_buy", "3", buy, Hover::silent);
}

void SuperDeal::init(const WindowParams& params) {
    show_phrase("title_txt", "1");
    show_phrase("offer_txt", "2");
    show_phrase("remaining_txt", "4");
    wire_plain_button(
        "button_close", [this] { give_up(); }, Hover::silent);

    if (const ShopItem* deal = game_data.shop_item_of_type("time_limited_offer")) {
        show_number("amount_txt", deal->amount);
        show_money_price(view(), *deal);
        wire_frame_button("button_buy", "3", [this, item = *deal] { buy(item); });
    } else {
        for (const char* name : {"button_buy", "currency_holder"}) child(name)->set_visible(false);
    }

    // A negative timeout counts as zero.
    deadline_ = runtime().now() + std::max(params.timeout, 0ms);
    scope.every(1s, [this] { tick(); });
    // Fills in the time at once instead of leaving the authored text for the first second.
    tick();
    send(SOUND_EVENT, {.pause_music = true});
    send(SOUND_EVENT, {.play = true,
                       .sound_name = deal_music,
                       .loop = true,
                       .sound_type = deal_music,
                       .audio_kind = AudioKind::music});
}

void SuperDeal::tick() {
    const Duration left = deadline_ - runtime().now();
    if (left < 0ms) return give_up();
    // Both divisions drop the remainder: 125.9 seconds give 2 minutes and 5 seconds, shown as
    // 02:05.
    field("time_txt")->set_text(two_digits(left / 1min) + ':' + two_digits(left % 1min / 1s));
}

void SuperDeal::restore_music() {
    send(SOUND_EVENT, {.resume_music = true});
    stop_sounds(deal_music);
}

void SuperDeal::give_up() {
    restore_music();
    close();
}

void SuperDeal::buy(const ShopItem& deal) {
    stop_sounds(deal_music);
    close();
    // The music stays paused until the notice of the purchase brings it back.
    utils().start_purchase(deal);
}

}  // namespace vantrel
