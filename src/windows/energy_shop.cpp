/*
 * Sells energy in up to four rows: for coins through buy_for_coins, or unlimited for money through
 * buy_unlimit. EnergyShop::init builds the cells and ties the BUY event of each to one of these
 * two paths. The coin path waits for a result and closes the window only on success, while the
 * money path just starts the purchase; BuyEnergy overrides it to close the window first.
 */
#include "windows/energy_shop.h"

#include <algorithm>

#include "core/game_utils.h"

namespace vantrel {
namespace {

constexpr std::size_t cell_count = 4;
constexpr const char* cell_phrases = "shop_energy_item";

}  // namespace

ShopEnergyItem::ShopEnergyItem(GameData& shared, ClipPtr placed, const EnergyItem& row)
    : ShopCell(shared, std::move(placed), cell_phrases) {
    show_number("price_txt", row.price.value_or(0));
    describe(row.amount);
}

ShopEnergyItem::ShopEnergyItem(GameData& shared, ClipPtr placed, const ShopItem& unlimit)
    : ShopCell(shared, std::move(placed), cell_phrases) {
    show_money_price(view(), unlimit);
    describe(unlimit.amount);
}

void ShopEnergyItem::describe(double amount) {
    // The placed clip decides the wording, not the offer: a clip with unlimit_txt gets phrases 2
    // and 3, another gets 4.
    const bool looks_unlimited = view()->find("unlimit_txt") != nullptr;
    if (looks_unlimited) show_phrase("unlimit_txt", "2");
    show_phrase("description_txt", looks_unlimited ? "3" : "4", {amount});
}

template <class Offer>
void EnergyShop::add_cell(const ClipPtr& placed, const Offer& offer, Action on_buy) {
    ShopEnergyItem& cell = cells_.emplace_back(game_data, placed, offer);
    relay(cell, SOUND_EVENT);
    listen(cell, ShopCell::BUY, std::move(on_buy));
}

void EnergyShop::init(const WindowParams& /*params*/) {
    show_phrase("title_txt", "1");
    wire_close_button();
    for (std::size_t i = 0; i < std::min(cell_count, game_data.energy_items.size()); ++i) {
        const EnergyItem& row = game_data.energy_items[i];
        const ClipPtr placed = child("energy_item" + std::to_string(i + 1));
        if (row.currency == "coins") {
            add_cell(placed, row, [this, row] { buy_for_coins(row); });
        } else if (const ShopItem* unlimit = game_data.shop_item_of_type("unlimit")) {
            // A row in another currency only lends its place to the unlimited offer; its own
            // amount and price go unused. Without such an offer the place is hidden.
            add_cell(placed, *unlimit, [this, item = *unlimit] { buy_unlimit(item); });
        } else {
            placed->set_visible(false);
        }
    }
}

void EnergyShop::buy_for_coins(const EnergyItem& row) {
    // Drops further presses until the answer has come, so that a quick double press pays once.
    if (std::exchange(paying_, true)) return;
    // The coins are gone at once, so the displays must hear of it even if the window is closed meanwhile.
    utils().buy_energy(row, follow_ups.callback<const Result&>([this](const Result& result) {
        paying_ = false;
        // A failure leaves this window open beneath the coin shop.
        if (!result.success) return open_coin_shop();
        close();
        send(COINS_COUNT, {result.delta_coins});
        send(UPDATE_ENERGY);
        play_sound("add_hearts");
    }));
}

void EnergyShop::buy_unlimit(const ShopItem& unlimit) {
    utils().start_purchase(unlimit);
}

void BuyEnergy::buy_unlimit(const ShopItem& unlimit) {
    // First, or it would erase the notice of a store that answers at once.
    close();
    EnergyShop::buy_unlimit(unlimit);
}

void NoEnergy::init(const WindowParams& params) {
    EnergyShop::init(params);
    show_phrase("info_txt", "2");
}

}  // namespace vantrel
