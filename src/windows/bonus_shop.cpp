/*
 * Fills two shop windows and carries out their purchases. Each `init` looks packs up in
 * `game_data`, writes texts and prices and wires the buttons to `buy`. Each `buy` passes an order
 * to `utils().buy_bonus_pack` and, by the Result, either announces the new coins and stock through
 * events or leads the player to a window about coins.
 */
#include "windows/bonus_shop.h"

#include <map>

#include "core/game_utils.h"

namespace vantrel {

ShopBonusItem::ShopBonusItem(GameData& shared, ClipPtr placed, const std::string& bonus_id, const BonusPack& pack)
    : ShopCell(shared, std::move(placed), "shop_bonus_item") {
    constexpr Point room_for_bomb{20, 0};
    show_logo("logo_holder", bonus_id);
    show_number("bonus_amount", pack.amount, "x");
    show_number("price_txt", pack.price);
    if (bonus_id == "bomb") child("bonus_amount")->move_by(room_for_bomb);
}

void BuyBonusPacks::init(const WindowParams& params) {
    constexpr int cell_count = 3;
    const std::map<std::string, std::string> titles{{"hint", "1"}, {"bomb", "2"}, {"freeze", "3"}, {"torch", "4"}};
    // A bonus that is not in the table leaves the title as it is.
    if (const auto title = titles.find(params.bonus_id); title != titles.end())
        show_phrase("items_title", title->second);
    child("explanation")->show_frame(params.bonus_id);
    wire_close_button();

    for (int pack_id = 0; pack_id < cell_count; ++pack_id) {
        const BonusPack* pack = game_data.bonus_pack(params.bonus_id, pack_id);
        // The first missing pack ends the loop, so pack ids must run from 0 without gaps. With two
        // packs, only `item_buy1` and `item_buy2` are filled.
        if (!pack) break;
        const ClipPtr placed = child("item_buy" + std::to_string(pack_id + 1));
        // Cells can be neither copied nor moved, and their listeners need a fixed address; a list
        // grows without moving its elements.
        ShopBonusItem& cell = cells_.emplace_back(game_data, placed, params.bonus_id, *pack);
        relay(cell, SOUND_EVENT);
        listen(cell, ShopCell::BUY,
               [this, order = PackOrder{params.bonus_id, pack_id, params.level_id}] { buy(order); });
    }
}

void BuyBonusPacks::buy(const PackOrder& order) {
    // The handler captures `order` by reference, so it relies on being run before `buy_bonus_pack`
    // returns.
    utils().buy_bonus_pack(order, [&](const Result& result) {
        close();
        if (!result.success) return open_window({.window_id = "no_coins", .level_id = order.level_id});
        send(COINS_COUNT, {result.delta_coins});
        send(UPDATE_BONUS);
        play_sound("add_items");
    });
}

void BuyBonus::init(const WindowParams& params) {
    if (params.bonus_id == "torch") show_phrase("info_txt", "1");
    if (params.bonus_id == "skip") show_phrase("info_txt", "2");
    child("illustration")->show_frame(params.bonus_id);
    wire_close_button();

    const BonusPack* pack = game_data.bonus_pack(params.bonus_id, 0);
    // Without a pack the button is hidden and left unwired, and no price is written.
    child("button_buy")->set_visible(pack != nullptr);
    if (!pack) return;
    show_number("price_txt", pack->price);
    wire_plain_button("button_buy",
                      [this, bonus_id = params.bonus_id, level_id = params.level_id] { buy(bonus_id, level_id); });
}

void BuyBonus::buy(const std::string& bonus_id, std::optional<int> level_id) {
    utils().buy_bonus_pack({.bonus_id = bonus_id, .used_at_once = true}, [&](const Result& result) {
        // Here `close()` is reached only on success, whereas `BuyBonusPacks::buy` closes its
        // window in both cases.
        if (!result.success) return open_coin_shop(level_id);
        close();
        send(UPDATE_BONUS);
        send(COINS_COUNT, {result.delta_coins});
        send(BONUS_USE, {.bonus_id = bonus_id});
    });
}

}  // namespace vantrel
