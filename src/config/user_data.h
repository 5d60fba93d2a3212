#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/offers.h"

namespace vantrel {

/// A set in the form that the record stores it in: each member is a key with the value true.
using Flags = std::map<std::string, bool>;

/// A record with a larger count than this is taken for damaged, so play must never make one.
inline constexpr std::int64_t largest_count = 1'000'000'000;

inline int bounded_count(std::int64_t count) {
    return static_cast<int>(std::clamp(count, -largest_count, largest_count));
}

inline void add_to(int& count, std::int64_t amount) {
    count = bounded_count(count + amount);
}

/// Times are in seconds; a timestamp counts from 1970.
struct EnergyInfo {
    struct Unlimit {
        std::int64_t timestamp = 0;
        /// In hours.
        int duration = 0;
        int timeout = 0;
    };

    int energy = 0;
    /// The start of the running refill step.
    std::int64_t timestamp = 0;
    /// Until the next unit; 0 when full.
    int timeout = 0;
    std::optional<Unlimit> unlimit;

    bool unlimited() const { return unlimit && unlimit->timeout > 0; }
};

/// The best result of a level, with the flags that the map's tile last showed it with.
struct PassedLevel {
    int stars = 0;
    int score = 0;
    std::optional<bool> locked;
    std::optional<bool> blocked;
    std::optional<std::string> block_id;
};

struct AchievementProgress {
    /// The ids of the achievements reached.
    Flags shown;
    /// The amount counted of each kind; stored as a key of its own, {"amount": n}.
    std::map<std::string, int> counters;
    /// A level has been started and not won yet.
    std::optional<bool> level_start;
    /// The levels of the current winning streak.
    std::optional<Flags> levels_completed;
    /// The levels won without a wrong tap.
    std::optional<Flags> levels_missclicked;
    /// Milliseconds on the run's clock.
    std::optional<std::vector<std::int64_t>> timestamps;
    /// The last play day counted, in seconds since 1970.
    std::optional<std::int64_t> login;
};

/// A friend's place in the rating, or a gift to or from a friend.
struct RatingEntry {
    std::string user_id;
    /// -1 marks a friend who has yet to be invited.
    int score = 0;
    std::optional<std::string> gift_id;
};

/// The player record. Whoever changes it asks the `DataManager` to save the change.
struct UserData {
    struct Offer {
        /// An offer is due and has not been shown.
        bool display = false;
        /// When the last one was shown, in milliseconds on the run's clock.
        std::optional<std::int64_t> timestamp;
    };

    /// The two volumes, 0 or 1.
    int sound = 0;
    int music = 0;
    std::string lang;
    std::optional<std::string> autolang;
    bool full_screen = false;
    int coins = 0;
    EnergyInfo energy_info;
    AchievementProgress achievements;
    std::map<std::string, int> bonuses;
    /// By location id, then by level index.
    std::map<std::string, std::vector<PassedLevel>> levels_passed;
    /// By location id: the indices of the levels opened for coins.
    std::optional<std::map<std::string, Flags>> unlocked_levels;
    std::optional<bool> payable;
    std::optional<bool> top_banner;
    std::optional<bool> bottom_banner;
    std::optional<std::vector<std::string>> invited_friends;
    std::optional<std::vector<RatingEntry>> rating;
    std::optional<RatingEntry> send_gift_user;
    std::optional<RatingEntry> receive_gift;
    std::optional<ShopItem> purchase_item;
    std::optional<Flags> show_complete;
    std::optional<Offer> time_limited_offer;
    std::optional<int> special_pack;
    std::optional<bool> torch_hint;
    /// By bonus id: when it began to recharge, in milliseconds since 1970.
    std::optional<std::map<std::string, std::int64_t>> recharging;
    std::optional<int> init_count;
    /// The keys of the loaded record that this version does not know, as JSON text, to be saved again.
    std::string unknown_keys;

    /// 0 for a bonus that has no count.
    int bonus_count(const std::string& bonus_id) const { return value_at(bonuses, bonus_id); }
    /// 0 for a kind that has not been counted yet.
    int achievement_count(const std::string& kind) const { return value_at(achievements.counters, kind); }

private:
    static int value_at(const std::map<std::string, int>& counts, const std::string& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    }
};

/// The optional field's value, made empty first when the field is absent.
template <class T>
T& ensure(std::optional<T>& field) {
    return field ? *field : field.emplace(T{});
}

}  // namespace vantrel
