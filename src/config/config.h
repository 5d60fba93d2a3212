#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/offers.h"
#include "config/user_data.h"

namespace vantrel {

struct LocationRecord {
    /// The format of the level icons that come with the game.
    static constexpr const char* baked_icons_ext = "webp";

    /// 0 marks the first location.
    int order = 0;
    /// The number of passed levels at which the location counts as finished.
    int total_levels = 0;
    /// The format of the level icons loaded by address; those that come with the game when absent.
    std::optional<std::string> level_icons_ext;
};

/// When an advert may be shown, and what the advert network needs to know for it.
struct AdRule {
    struct Unit {
        std::string key;
        std::string slot;
        std::string ad_size;
    };

    bool available = false;
    std::string location_id;
    /// The passed levels needed in that location.
    int level_id = 0;
    /// In percent.
    int probability = 0;
    std::optional<Unit> lsm;
};

struct Ads {
    struct Banner {
        std::optional<AdRule> top_banner;
        std::optional<AdRule> bottom_banner;
        std::optional<AdRule::Unit> lsm;
    };

    /// Every key of the setting but "banner": "preroll", "interstitial".
    std::map<std::string, AdRule> slots;
    std::optional<Banner> banner;
};

/// Every setting of the game. An override or the game server replaces a top-level setting whole.
struct Config {
    struct Standalone {
        bool active = false;
        /// Seconds, by bonus id.
        std::map<std::string, int> recharge_time;
    };
    struct LevelCoins {
        /// One find in so many drops a coin.
        double frequency = 0;
        /// In milliseconds.
        int timeout = 0;
    };
    struct Admob {
        bool available = false;
        std::string interstitial_key;
        std::optional<std::string> banner_key;
    };
    struct Urls {
        std::string levels;
        std::string level_icons;
        std::string audio;
        std::string xml;
        std::optional<std::string> php_url;
        std::optional<std::string> statistics;
    };
    struct SpecialPack {
        bool available = false;
        int frequency = 0;
        std::map<std::string, int> bonuses;
        int bonuses_threshold = 0;
    };
    /// In minutes.
    struct OfferTimes {
        bool available = false;
        double time_average = 0;
        double time_variance = 0;
        double timeout = 0;
    };
    struct Dim {
        double W = 0;
        double H = 0;
        double imageW = 0;
        double imageH = 0;
        double imageH_ext = 0;
        // Set at start-up.
        double fullScreenWidth = 0;
        double fullScreenHeight = 0;
        double full_screen_scale = 1;
    };
    struct WinBonuses {
        std::vector<WinBonus> init;
        std::vector<WinBonus> normal;
    };
    struct EnergyData {
        bool available = false;
        int max = 0;
        /// Minutes for each refilled unit.
        double wait_time = 0;
    };

    std::string game_name;
    std::vector<std::string> langs;
    bool clear_cookies = false;
    std::string facebook_app_id;
    /// Serves the profile pictures of a mobile log-in.
    std::string facebook_picture_host = "https://graph.facebook.com";
    bool display_rating = false;
    bool load_xml = false;
    bool statistics_active = false;
    Standalone standalone;
    LevelCoins level_coins;
    Admob admob;
    Urls urls;
    std::vector<ShopItem> shop;
    std::vector<EnergyItem> energy_items;
    SpecialPack special_pack;
    OfferTimes time_limited_offer;
    std::map<std::string, LocationRecord> location_data;
    Dim dim;
    double show_invite_frequency = 0;
    double show_gift_frequency = 0;
    int score_item = 0;
    WinBonuses win_bonus;
    int win_bonus_init_level = 0;
    EnergyData energy_data;
    std::map<std::string, std::vector<BonusPack>> bonus_packs;
    /// The loading indicator's text, by lower-case language code.
    std::map<std::string, std::string> waiting;
    UserData init_user_data;
    double coef_time = 1;
    int coins_invite = 0;
    int wall_post_reward = 0;
    std::optional<Ads> ads;
    /// The text that signs requests, shared with the game server. It must never be traced, stored or reported.
    std::optional<std::string> server_secret;

    /// The first shop item of the type; null when the shop has none.
    const ShopItem* shop_item_of_type(const std::string& type) const;
    const ShopItem* shop_item(const std::string& item_id) const;
    /// Null when there is no such pack.
    const BonusPack* bonus_pack(const std::string& bonus_id, int pack_id) const;
};

Config built_in_config();

}  // namespace vantrel
