/*
 * Turns the coin packs of the shared shop list into up to four cells, each with a price and, where
 * one is due, a discount. BuyCoins picks the packs and the smallest of them, which serves each
 * cell as the yardstick for its saving. A cell reports a press as ShopCell::BUY, and the window
 * then starts the purchase. NoCoins leads to the shop through open_coin_shop.
 */
#include "windows/coin_shop.h"

#include <algorithm>
#include <iterator>

#include "core/game_utils.h"
#include "engine/strings.h"

namespace vantrel {

ShopCoinsItem::ShopCoinsItem(GameData& shared, ClipPtr placed, const ShopItem& pack, const ShopItem& smallest)
    : ShopCell(shared, std::move(placed), "shop_coins_item") {
    show_number("coins_amount", pack.amount);
    show_money_price(view(), pack);
    show_discount(pack, smallest);
    if (view()->find("label1_txt")) show_phrase("label1_txt", "2");
    if (view()->find("label2_txt")) show_phrase("label2_txt", "3");
}

void ShopCoinsItem::show_discount(const ShopItem& pack, const ShopItem& smallest) {
    if (smallest.amount <= 0 || smallest.price <= 0) return;
    // With 100 coins for 1.00 as the smallest pack, 1000 coins for 8.00 have a full price of 10,
    // which gives -20%. The smallest pack compared with itself gives 0, so it gets no seal.
    const double full_price = static_cast<double>(pack.amount) / smallest.amount * smallest.price;
    const double percent = round_half_up((full_price - pack.price) / full_price * 100);
    if (percent <= 0) return;
    field("sale_amount")->set_text('-' + number_text(percent) + '%');
    child("sale_seal")->set_visible(true);
}

void BuyCoins::init(const WindowParams& /*params*/) {
    constexpr std::size_t cell_count = 4;
    show_phrase("title_txt", "1");
    wire_close_button();

    std::vector<ShopItem> packs;
    std::copy_if(game_data.shop.begin(), game_data.shop.end(), std::back_inserter(packs),
                 [](const ShopItem& item) { return item.type == "coins"; });
    const auto smallest = std::min_element(packs.begin(), packs.end(),
                                           [](const ShopItem& a, const ShopItem& b) { return a.amount < b.amount; });
    // Without coin packs smallest is the end iterator; the loop then runs zero times and never
    // dereferences it.
    for (std::size_t i = 0; i < std::min(cell_count, packs.size()); ++i) {
        auto& cell = cells_.emplace_back(game_data, child("item_buy" + std::to_string(i + 1)), packs[i], *smallest);
        relay(cell, SOUND_EVENT);
        listen(cell, ShopCell::BUY, [this, pack = packs[i]] {
            utils().start_purchase(pack);
            play_sound("button_click");
        });
    }
}

void NoCoins::init(const WindowParams& params) {
    show_title_and_info();
    wire_close_button();
    // Stays open beneath the shop, so that closing the shop closes both.
    wire_frame_button("button_add_coins", "3", [this, level_id = params.level_id] { open_coin_shop(level_id); });
}

}  // namespace vantrel
