// The part of `Economy` that keeps results, and deals in coins, bonuses and money.

#include "core/economy.h"

#include "core/data_manager.h"

namespace vantrel {
namespace {

/// The bonuses that the player keeps a count of.
bool is_stocked(const std::string& bonus_id) {
    // A type outside this list is dropped by `add_win_bonus`, and adds nothing to the counts in
    // `buy_bonus_pack`, so an id such as "unlock_level" never gets a count there.
    return bonus_id == "hint" || bonus_id == "bomb" || bonus_id == "freeze" || bonus_id == "torch";
}

}  // namespace

// Stars and score are each kept at their best, so the two may come from different runs: a stored 3
// stars with 500 points and a new run of 2 stars with 800 leave 3 stars with 800.
void Economy::level_finished(int level_id, int stars, int score, const OnResult& on_result) {
    std::vector<PassedLevel>& passed = user_.levels_passed[game_data_.location_id];
    const auto index = static_cast<std::size_t>(level_id);
    // Levels are indexed by id. Finishing level 4 with two entries stored grows the list to five,
    // and the levels skipped get default entries.
    if (index >= passed.size()) passed.resize(index + 1);
    passed[index].stars = std::max(passed[index].stars, stars);
    passed[index].score = std::max(passed[index].score, score);
    on_result({.success = true});
    // `Delta` has no place for level results, so the whole field is saved.
    data().save_user_data({"levels_passed"});
    statistics_.update_stat({.type = "level_finished", .level_id = level_id, .info1 = stars});
    events_.send(SHOW_TOP_BOTTOM_BANNER);
}

void Economy::no_time(int level_id, int items_left) {
    statistics_.update_stat({.type = "level_failed", .level_id = level_id, .info1 = items_left});
}

// A location that is not in the game data, or that the player has no results for, counts as
// unfinished, whatever its number of levels.
bool Economy::check_finished(const std::string& location_id) const {
    const auto location = game_data_.location_data.find(location_id);
    return location != game_data_.location_data.end() && user_.levels_passed.contains(location_id) &&
           game_data_.passed_count(location_id) >= location->second.total_levels;
}

bool Economy::check_finished() const {
    // With no locations in the game data this is true.
    return std::all_of(game_data_.location_data.begin(), game_data_.location_data.end(),
                       [this](const auto& location) { return check_finished(location.first); });
}

int Economy::get_total_score() const {
    // Summed in 64 bits, so that many large scores do not overflow before the total is brought
    // into the range of an int. A negative total reads as 0.
    std::int64_t total = 0;
    for (const auto& [location, levels] : user_.levels_passed) {
        for (const PassedLevel& level : levels) total += level.score;
    }
    return std::max(0, bounded_count(total));
}

int Economy::get_user_achievements() const {
    const Flags& shown = user_.achievements.shown;
    // The "empty" key is no achievement: with it and two others in `shown` the result is 2.
    return static_cast<int>(shown.size() - shown.count("empty"));
}

int Economy::get_total_achievements() const {
    return static_cast<int>(game_data_.achievements.size());
}

// Only picks the prize; `add_win_bonus` credits it. The early list serves level ids below
// `win_bonus_init_level` in the first location: with a limit of 3, ids 0 to 2. An empty list gives
// coins with the default amount.
WinBonus Economy::get_win_bonus(int level_id) {
    const bool early =
        game_data_.is_first_location(game_data_.location_id) && level_id < game_data_.win_bonus_init_level;
    const std::vector<WinBonus>& prizes = early ? game_data_.win_bonus.init : game_data_.win_bonus.normal;
    if (prizes.empty()) return {.type = "coins"};
    return prizes[game_data_.runtime.random.index(prizes.size())];
}

// The player record changes first, because a `Delta` tells of increments that are already in it. A
// type that matches no branch changes nothing.
void Economy::add_win_bonus(const WinBonus& bonus) {
    if (bonus.type == "coins") {
        add_to(user_.coins, bonus.amount);
        data().save_delta({.coins = bonus.amount});
    } else if (bonus.type == "energy") {
        add_to(user_.energy_info.energy, bonus.amount);
        data().save_delta({.energy = bonus.amount});
    } else if (is_stocked(bonus.type)) {
        add_to(user_.bonuses[bonus.type], bonus.amount);
        data().save_delta({.bonuses = {{bonus.type, bonus.amount}}});
    }
}

void Economy::bonus_use(const std::string& bonus_id, int level_id, const OnResult& on_result) {
    // Checked before the `[]` below, which would create an entry for an unknown bonus, and keeps
    // the count from going below zero.
    if (user_.bonus_count(bonus_id) <= 0) return on_result({});
    --user_.bonuses[bonus_id];
    on_result({.success = true});
    statistics_.update_stat({.type = "bonus_use", .level_id = level_id, .info1 = bonus_id});
    data().save_delta({.bonuses = {{bonus_id, -1}}});
}

void Economy::buy_bonus_pack(const PackOrder& order, const OnResult& on_result) {
    const BonusPack* offered = game_data_.bonus_pack(order.bonus_id, order.pack_id);
    // A price equal to the player's coins is accepted. A refusal leaves the record untouched.
    if (!offered || offered->price > user_.coins) return on_result({});
    const BonusPack pack = *offered;
    // Taken now, because the callback may close the window that holds the order.
    const StatRecord record{"buy_bonus", order.level_id, order.bonus_id, pack.amount, static_cast<double>(pack.price)};

    add_to(user_.coins, -pack.price);
    Delta delta{.coins = -pack.price};
    if (order.bonus_id == "unlock_level") {
        ensure(user_.unlocked_levels)[game_data_.location_id][std::to_string(order.level_id.value_or(-1))] = true;
        // Unlocked levels have no increment, so they go as a whole field, while the price still
        // goes in the delta below.
        data().save_user_data({"unlocked_levels"});
    } else if (const int kept = pack.amount - (order.used_at_once ? 1 : 0); kept > 0 && is_stocked(order.bonus_id)) {
        // A bonus used at once is never stocked: a pack of 3 then adds 2, and a pack of 1 adds
        // none and only costs coins.
        add_to(user_.bonuses[order.bonus_id], kept);
        delta.bonuses[order.bonus_id] = kept;
    }
    // The price and the bonuses go in one delta, so that one is not recorded without the other.
    data().save_delta(delta);
    on_result({.success = true, .delta_coins = -pack.price});
    statistics_.update_stat(record);
}

void Economy::find_coin() {
    add_win_bonus({"coins", 1});
}

void Economy::wall_posted() {
    add_win_bonus({"coins", game_data_.wall_post_reward});
    statistics_.update_stat({.type = "wall_post", .info1 = game_data_.wall_post_reward});
}

void Economy::start_purchase(const ShopItem& item) {
    // Entered before the platform is called, so that an answer inside the call already finds it
    // through `end_purchase`.
    purchases_.push_back(item);
    user_.purchase_item = item;
    // A copy, because an answer inside the call may close the window that holds the item.
    game_data_.platformApi->purchase_item(ShopItem(item));
}

// Takes out the first purchase started with this id. If the same item was ordered twice, two
// answers each find one, and a third gets nothing.
std::optional<ShopItem> Economy::end_purchase(const std::string& item_id) {
    const auto awaited = std::find_if(purchases_.begin(), purchases_.end(),
                                      [&](const ShopItem& item) { return item.item_id == item_id; });
    if (awaited == purchases_.end()) return std::nullopt;
    // Copied first, because the erase destroys the element.
    ShopItem item = *awaited;
    purchases_.erase(awaited);
    note_purchases();
    return item;
}

void Economy::forget_purchases() {
    purchases_.clear();
    note_purchases();
}

// Keeps `purchase_item` at the newest purchase still awaited: with A and then B open, the end of B
// brings A back, and the end of A clears it. The store is written only when there was something to
// clear.
void Economy::note_purchases() {
    if (!purchases_.empty()) {
        user_.purchase_item = purchases_.back();
        return;
    }
    // Only the local store ever holds it: no request carries this field.
    if (std::exchange(user_.purchase_item, std::nullopt) && !game_data_.loading_params.has_account())
        data().local_save();
}

void Economy::update_payment(const PurchaseResult& purchase, const OnResult& on_result) {
    const ShopItem* item = game_data_.shop_item(purchase.item_id);
    // An item that the shop does not know fails with nothing credited. What is credited comes from
    // the shop's entry, not from the platform's answer.
    if (!item) return on_result({});
    user_.payable = true;
    credit(*item);
    statistics_.update_stat({.type = "purchase", .info1 = item->item_id, .info2 = item->amount, .price = item->price});
    on_result({.success = true, .item_type = item->type, .amount = item->amount});
}

void Economy::credit(const ShopItem& item) {
    const bool gives_coins = item.type == "coins" || item.type == "time_limited_offer";
    if (gives_coins) {
        add_to(user_.coins, item.amount);
    } else if (item.type == "special_pack") {
        // The counts come from the game data; the item's own amount plays no part here.
        for (const auto& [bonus_id, amount] : game_data_.special_pack.bonuses) add_to(user_.bonuses[bonus_id], amount);
    } else if (item.type == "unlimit" && server_decides()) {
        grant_unlimit();
    } else if (item.type == "unlimit") {
        // The start is stored in seconds since 1970.
        user_.energy_info.unlimit = {.timestamp = game_data_.runtime.host.clock.since_1970() / 1s,
                                     .duration = item.amount};
    }

    // OK tells the game server of a payment itself; Facebook leaves that to the game.
    const LoadingParams& player = game_data_.loading_params;
    if (!player.has_account()) {
        // Covers every item type, since a local player's record has no other keeper.
        data().local_save();
    } else if (player.net_id == "fb" && gives_coins) {
        // The credit is already in the field, so its whole value is saved rather than an
        // increment.
        data().save_user_data({"coins"});
    } else if (player.net_id == "fb" && item.type == "special_pack") {
        data().save_user_data({"bonuses"});
    }
}

}  // namespace vantrel
