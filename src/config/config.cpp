/*
 * Supplies the settings that every run starts from, and the lookups over the price lists.
 * `built_in_config` builds a fresh value, with helpers for the shop, the prizes and the first
 * player record; an override is merged over it later. The lookups search the lists as they stand
 * at the time and return a pointer into the `Config` itself, so it must not be kept across a
 * replacement of that setting.
 */
#include "config/config.h"

#include <algorithm>

namespace vantrel {
namespace {

// The order of rows matters: a search by type takes the first match, so "coins" finds the pack of
// 500.
std::vector<ShopItem> built_in_shop() {
    return {
        {"quillmarsh_coins_1", "coins", 500, 0.99, "game/og/coins1.html"},
        {"quillmarsh_coins_2", "coins", 2000, 2.99, "game/og/coins2.html"},
        {"quillmarsh_coins_3", "coins", 5000, 5.99, "game/og/coins3.html"},
        {"quillmarsh_coins_4", "coins", 10000, 9.99, "game/og/coins4.html"},
        {"quillmarsh_time_limited_offer", "time_limited_offer", 5000, 2.99, "game/og/time_limited_offer.html"},
        {"quillmarsh_torch", "torch", 1, 0.5, "game/og/torch.html"},
        {"quillmarsh_special_pack", "special_pack", 1, 0.99, "game/og/torch.html"},
        {"quillmarsh_unlimit", "unlimit", 24, 0.99, "game/og/unlimit.html"},
        {"quillmarsh_keys", "keys", 5, 0.99, "game/og/keys.html"},
    };
}

// A row that names no weight goes into the list once.
struct WeightedPrize {
    WinBonus prize;
    std::size_t weight = 1;
};

/// A prize is drawn uniformly from its list, which therefore holds it as often as its weight says.
std::vector<WinBonus> prize_list(std::initializer_list<WeightedPrize> prizes) {
    std::vector<WinBonus> list;
    // Inserts `weight` copies of the prize: {{"energy", 1}, 7} becomes seven equal entries.
    for (const WeightedPrize& row : prizes) list.insert(list.end(), row.weight, row.prize);
    return list;
}

// The chance of a prize is its share of the entries, and rows with equal prizes add up. `normal`
// has 33 entries, of which 10 + 1 are 25 coins, so that prize comes up one time in three. `init`
// has 18, of which seven are one unit of energy. Adding a row or raising a weight lowers the
// chances of all the others.
Config::WinBonuses built_in_prizes() {
    return {
        .init = prize_list({{{"coins", 30}},
                            {{"coins", 25}},
                            {{"coins", 20}},
                            {{"coins", 15}},
                            {{"coins", 10}},
                            {{"energy", 2}, 3},
                            {{"energy", 1}, 7},
                            {{"hint", 1}},
                            {{"bomb", 1}},
                            {{"freeze", 1}}}),
        .normal = prize_list({{{"coins", 20}},
                              {{"coins", 25}, 10},
                              {{"coins", 20}},
                              {{"coins", 25}},
                              {{"energy", 1}, 7},
                              {{"hint", 1}, 6},
                              {{"bomb", 1}, 4},
                              {{"freeze", 1}, 3}}),
    };
}

UserData first_record() {
    UserData record;
    record.sound = 1;
    record.music = 1;
    record.lang = "en";
    record.coins = 525;
    record.energy_info.energy = 15;
    record.bonuses = {{"hint", 5}, {"bomb", 5}, {"freeze", 5}, {"torch", 5}};
    // The list is empty but the key must exist: may_advertise turns down a location that has no
    // entry, even for a rule that asks for 0 passed levels.
    record.levels_passed = {{"vantrel", {}}};
    return record;
}

// `field` says which string member to compare, so one search serves both the type and the item id.
// The result points into `shop`, not at a copy.
const ShopItem* first_with(const std::vector<ShopItem>& shop, std::string ShopItem::*field, const std::string& value) {
    const auto found =
        std::find_if(shop.begin(), shop.end(), [&](const ShopItem& item) { return item.*field == value; });
    return found == shop.end() ? nullptr : &*found;
}

}  // namespace

// Settings not named here keep the defaults of their declaration, such as a `coef_time` of 1.
Config built_in_config() {
    Config config;
    config.game_name = "Vantrel";
    config.langs = {"en", "ru", "fr", "de"};
    config.statistics_active = true;
    // In seconds, so a bomb takes five minutes; the offer and energy times further down are in
    // minutes.
    config.standalone.recharge_time = {{"hint", 15}, {"bomb", 300}, {"freeze", 15}, {"torch", 200}, {"skip", 200}};
    // One find in four drops a coin, and the timeout of 3000 is in milliseconds.
    config.level_coins = {.frequency = 4, .timeout = 3000};
    config.admob.interstitial_key = "ca-app-pub-0000000000000000/0000000000";
    config.urls.levels = "embedded_content/levels/";
    config.urls.level_icons = "embedded_content/icons/";
    config.urls.audio = "embedded_content/audio/";
    config.urls.xml = "embedded_content/xml/";
    config.shop = built_in_shop();
    config.energy_items = {{1, 250, "coins"}, {3, 500, "coins"}, {5, 750, "coins"}, {-1, std::nullopt, "money"}};
    config.special_pack = {.available = true,
                           .frequency = 7,
                           .bonuses = {{"hint", 4}, {"bomb", 2}, {"freeze", 1}},
                           .bonuses_threshold = 3};
    config.time_limited_offer = {.available = true, .time_average = 30, .time_variance = 0, .timeout = 2};
    config.location_data = {
        {"vantrel", {.order = 0, .total_levels = 65, .level_icons_ext = LocationRecord::baked_icons_ext}}};
    // Stage and picture area differ in size, and so do their middles: stage_center gives (512,
    // 384), level_center (420, 315).
    config.dim = {.W = 1024, .H = 768, .imageW = 840, .imageH = 630, .imageH_ext = 768};
    config.show_invite_frequency = 7;
    config.show_gift_frequency = 7;
    config.score_item = 10;
    config.win_bonus = built_in_prizes();
    config.win_bonus_init_level = 10;
    // At 15 minutes a unit, refilling from 0 to the maximum of 5 takes 75 minutes.
    config.energy_data = {.available = true, .max = 5, .wait_time = 15};
    // A pack is known by its place in its row: pack 1 of "hint" is {10, 500}. Reordering or
    // inserting packs changes what an existing pack id means.
    config.bonus_packs = {
        {"hint", {{3, 200}, {10, 500}, {25, 1000}}},
        {"bomb", {{1, 200}, {3, 500}, {10, 1000}}},
        {"freeze", {{1, 200}, {3, 500}, {10, 1000}}},
        {"torch", {{1, 500}, {2, 750}, {3, 1000}}},
        {"skip", {{1, 200}}},
        {"unlock_level", {{1, 500}}},
        {"extra_time", {{30, 200}}},
    };
    config.waiting = {
        {"en", "Please, wait..."},   {"ru", "Пожалуйста, подождите..."}, {"fr", "S'il vous plaît, attendez..."},
        {"es", "Espera, por favor"}, {"pt", "Espere por favor!"},        {"de", "Bitte, warten Sie mal..."},
    };
    config.init_user_data = first_record();
    return config;
}

const ShopItem* Config::shop_item_of_type(const std::string& type) const {
    return first_with(shop, &ShopItem::type, type);
}

const ShopItem* Config::shop_item(const std::string& item_id) const {
    return first_with(shop, &ShopItem::item_id, item_id);
}

const BonusPack* Config::bonus_pack(const std::string& bonus_id, int pack_id) const {
    const auto packs = bonus_packs.find(bonus_id);
    // The sign is tested before the cast below, which would turn -1 into a huge index. std::ssize
    // is signed, so the upper bound compares like with like. For "skip", with its single pack,
    // only 0 passes.
    if (packs == bonus_packs.end() || pack_id < 0 || pack_id >= std::ssize(packs->second)) return nullptr;
    return &packs->second[static_cast<std::size_t>(pack_id)];
}

}  // namespace vantrel
