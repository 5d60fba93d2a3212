#pragma once

// What the game sells and gives away.

#include <optional>
#include <string>

namespace vantrel {

/// One item of the store, priced in money.
struct ShopItem {
    std::string item_id;
    /// "coins", "time_limited_offer", "torch", "special_pack", "unlimit" or "keys".
    std::string type;
    /// Coins, bonuses, hours of unlimited energy or keys, by type.
    int amount = 0;
    double price = 0;
    /// The page that Facebook reads the item's description from.
    std::string og;
};

struct EnergyItem {
    int amount = 0;
    std::optional<int> price;
    /// "coins", or "money" for the row that stands for unlimited energy.
    std::string currency;
};

/// A pack of one bonus, priced in coins.
struct BonusPack {
    int amount = 0;
    int price = 0;
};

/// A prize of the reward boxes: "coins", "energy" or a bonus id.
struct WinBonus {
    std::string type;
    int amount = 0;
};

}  // namespace vantrel
