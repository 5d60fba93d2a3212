/*
 * Gives the JSON code one list of keys per record, so that reading, writing and the search for a
 * key cannot disagree about a name. Each overload hands members to the visitor by reference, and
 * the constness of the record decides whether the visitor may change them. Nothing recurses here:
 * a member that is itself a record goes to the visitor whole, and the visitor calls `fields` again
 * for it. A member that is not visited is neither read nor written by this route, and a new record
 * struct needs its own overload before code that reads or writes it compiles.
 */
#pragma once

// The keys of every record that crosses into JSON. `fields(record, visit)` calls `visit(key, field)` for each;
// reading and writing are two visitors.

#include <type_traits>

#include "config/config.h"

namespace vantrel {

// Lets one overload serve both the reader, which fills the fields, and the writer, which only
// looks at them. The match is exact: a type that merely converts to `Record` or derives from it is
// refused, so a call cannot land on another record's keys.
template <class T, class Record>
concept MaybeConst = std::is_same_v<std::remove_const_t<T>, Record>;

// The strings are the names in the JSON, so a member can be renamed freely but its key cannot:
// data under the old key would no longer reach the field. The member's type sets the reader's
// limit, here 1e9 for `amount` and 1e6 for `price`, in either direction.
void fields(MaybeConst<ShopItem> auto& record, const auto& visit) {
    visit("item_id", record.item_id);
    visit("type", record.type);
    visit("amount", record.amount);
    visit("price", record.price);
    visit("og", record.og);
}

// While `price` is absent the writer leaves its key out instead of writing null, and a null is
// read like a missing key.
void fields(MaybeConst<EnergyItem> auto& record, const auto& visit) {
    visit("amount", record.amount);
    visit("price", record.price);
    visit("currency", record.currency);
}

void fields(MaybeConst<BonusPack> auto& record, const auto& visit) {
    visit("amount", record.amount);
    visit("price", record.price);
}

void fields(MaybeConst<WinBonus> auto& record, const auto& visit) {
    visit("type", record.type);
    visit("amount", record.amount);
}

// `timestamp` is a 64-bit integer and may reach 1e15 when read; the two int fields stop at
// `largest_count`.
void fields(MaybeConst<EnergyInfo::Unlimit> auto& record, const auto& visit) {
    visit("timestamp", record.timestamp);
    visit("duration", record.duration);
    visit("timeout", record.timeout);
}

// Reading {"unlimit": {"duration": 2}} into an empty record makes an `Unlimit` whose timeout is 0,
// so `unlimited()` is still false.
void fields(MaybeConst<EnergyInfo> auto& record, const auto& visit) {
    visit("energy", record.energy);
    visit("timestamp", record.timestamp);
    visit("timeout", record.timeout);
    visit("unlimit", record.unlimit);
}

// A level with no tile flags is written with two keys only, {"stars": 3, "score": 900}, because
// the three optional fields are left out while they are absent.
void fields(MaybeConst<PassedLevel> auto& record, const auto& visit) {
    visit("stars", record.stars);
    visit("score", record.score);
    visit("locked", record.locked);
    visit("blocked", record.blocked);
    visit("block_id", record.block_id);
}

// `counters` is not visited, since its entries lie beside these keys in the JSON. The reader takes
// a key that is not listed here for a counter, so a key added here must differ from each counter's
// kind.
void fields(MaybeConst<AchievementProgress> auto& record, const auto& visit) {
    visit("shown", record.shown);
    visit("level_start", record.level_start);
    visit("levels_completed", record.levels_completed);
    visit("levels_missclicked", record.levels_missclicked);
    visit("timestamps", record.timestamps);
    visit("login", record.login);
}

// The reader accepts a whole number for `user_id` and keeps it as text, by the ending of the key's
// path. Renaming the key would lose that, and `gift_id` has to be a text already.
void fields(MaybeConst<RatingEntry> auto& record, const auto& visit) {
    visit("user_id", record.user_id);
    visit("score", record.score);
    visit("gift_id", record.gift_id);
}

// An absent `timestamp` stays distinct from 0, which is a valid moment on the run's clock.
void fields(MaybeConst<UserData::Offer> auto& record, const auto& visit) {
    visit("display", record.display);
    visit("timestamp", record.timestamp);
}

// `unknown_keys` is left out on purpose of this list: it holds JSON text that `as_json` merges
// back under the original keys, so visiting it would store the same data a second time as a
// string.
void fields(MaybeConst<UserData> auto& record, const auto& visit) {
    visit("sound", record.sound);
    visit("music", record.music);
    visit("lang", record.lang);
    visit("autolang", record.autolang);
    visit("full_screen", record.full_screen);
    visit("coins", record.coins);
    visit("energy_info", record.energy_info);
    visit("achievements", record.achievements);
    visit("bonuses", record.bonuses);
    visit("levels_passed", record.levels_passed);
    visit("unlocked_levels", record.unlocked_levels);
    visit("payable", record.payable);
    visit("top_banner", record.top_banner);
    visit("bottom_banner", record.bottom_banner);
    visit("invited_friends", record.invited_friends);
    visit("rating", record.rating);
    visit("send_gift_user", record.send_gift_user);
    visit("receive_gift", record.receive_gift);
    visit("purchase_item", record.purchase_item);
    visit("show_complete", record.show_complete);
    visit("time_limited_offer", record.time_limited_offer);
    visit("special_pack", record.special_pack);
    visit("torch_hint", record.torch_hint);
    visit("recharging", record.recharging);
    visit("init_count", record.init_count);
}

void fields(MaybeConst<LocationRecord> auto& record, const auto& visit) {
    visit("order", record.order);
    visit("total_levels", record.total_levels);
    visit("level_icons_ext", record.level_icons_ext);
}

// `slot` is another key whose path ending lets the reader turn a whole number into text.
void fields(MaybeConst<AdRule::Unit> auto& record, const auto& visit) {
    visit("key", record.key);
    visit("slot", record.slot);
    visit("ad_size", record.ad_size);
}

void fields(MaybeConst<AdRule> auto& record, const auto& visit) {
    visit("available", record.available);
    visit("location_id", record.location_id);
    visit("level_id", record.level_id);
    visit("probability", record.probability);
    visit("lsm", record.lsm);
}

void fields(MaybeConst<Ads::Banner> auto& record, const auto& visit) {
    visit("top_banner", record.top_banner);
    visit("bottom_banner", record.bottom_banner);
    visit("lsm", record.lsm);
}

// Only `banner` is a key of its own. The other keys of the object are entries of `slots`, which
// the reader and the writer handle beside this list.
void fields(MaybeConst<Ads> auto& record, const auto& visit) {
    visit("banner", record.banner);
}

void fields(MaybeConst<Config::Standalone> auto& record, const auto& visit) {
    visit("active", record.active);
    visit("recharge_time", record.recharge_time);
}

void fields(MaybeConst<Config::LevelCoins> auto& record, const auto& visit) {
    visit("frequency", record.frequency);
    visit("timeout", record.timeout);
}

void fields(MaybeConst<Config::Admob> auto& record, const auto& visit) {
    visit("available", record.available);
    visit("interstitial_key", record.interstitial_key);
    visit("banner_key", record.banner_key);
}

void fields(MaybeConst<Config::Urls> auto& record, const auto& visit) {
    visit("levels", record.levels);
    visit("level_icons", record.level_icons);
    visit("audio", record.audio);
    visit("xml", record.xml);
    visit("php_url", record.php_url);
    visit("statistics", record.statistics);
}

void fields(MaybeConst<Config::SpecialPack> auto& record, const auto& visit) {
    visit("available", record.available);
    visit("frequency", record.frequency);
    visit("bonuses", record.bonuses);
    visit("bonuses_threshold", record.bonuses_threshold);
}

void fields(MaybeConst<Config::OfferTimes> auto& record, const auto& visit) {
    visit("available", record.available);
    visit("time_average", record.time_average);
    visit("time_variance", record.time_variance);
    visit("timeout", record.timeout);
}

// The five sizes have to be 1 or more after a setting is replaced. A replacement starts from a new
// `Dim`, so a size that its JSON omits takes the struct's default and not the size in use.
void fields(MaybeConst<Config::Dim> auto& record, const auto& visit) {
    visit("W", record.W);
    visit("H", record.H);
    visit("imageW", record.imageW);
    visit("imageH", record.imageH);
    visit("imageH_ext", record.imageH_ext);
}

void fields(MaybeConst<Config::WinBonuses> auto& record, const auto& visit) {
    visit("init", record.init);
    visit("normal", record.normal);
}

void fields(MaybeConst<Config::EnergyData> auto& record, const auto& visit) {
    visit("available", record.available);
    visit("max", record.max);
    visit("wait_time", record.wait_time);
}

// These are the top-level names that `replace_setting` accepts; a setting missing from this list
// is reported back as an unknown key and cannot be replaced.
void fields(MaybeConst<Config> auto& record, const auto& visit) {
    visit("game_name", record.game_name);
    visit("langs", record.langs);
    visit("clear_cookies", record.clear_cookies);
    visit("facebook_app_id", record.facebook_app_id);
    visit("facebook_picture_host", record.facebook_picture_host);
    visit("display_rating", record.display_rating);
    visit("load_xml", record.load_xml);
    visit("statistics_active", record.statistics_active);
    visit("standalone", record.standalone);
    visit("level_coins", record.level_coins);
    visit("admob", record.admob);
    visit("urls", record.urls);
    visit("shop", record.shop);
    visit("energy_items", record.energy_items);
    visit("special_pack", record.special_pack);
    visit("time_limited_offer", record.time_limited_offer);
    visit("location_data", record.location_data);
    visit("dim", record.dim);
    visit("show_invite_frequency", record.show_invite_frequency);
    visit("show_gift_frequency", record.show_gift_frequency);
    visit("score_item", record.score_item);
    visit("win_bonus", record.win_bonus);
    visit("win_bonus_init_level", record.win_bonus_init_level);
    visit("energy_data", record.energy_data);
    visit("bonus_packs", record.bonus_packs);
    visit("waiting", record.waiting);
    visit("init_user_data", record.init_user_data);
    visit("coef_time", record.coef_time);
    visit("coins_invite", record.coins_invite);
    visit("wall_post_reward", record.wall_post_reward);
    visit("ads", record.ads);
    visit("server_secret", record.server_secret);
}

}  // namespace vantrel
