/*
 * Speaks to the network through the hosting page. Requests go out as JSON messages named by a
 * "call_id", and the page's replies come in through flash_call, which picks the handler by the
 * same kind of name. Replies become events for the game, except friend lists, which go to the
 * callback kept when they were asked for. A reply of the wrong shape can throw MalformedAnswer out
 * of flash_call.
 */
#include "platform_api/fb_api.h"

#include <nlohmann/json.hpp>

#include "engine/strings.h"
#include "platform_api/answers.h"

namespace vantrel {
namespace {

// Fields that the record lacks become empty texts, so this does not throw.
UserInfo read_user(const Json& record) {
    return {
        .user_id = text_at(record, "id"),
        .first_name = text_at(record, "first_name"),
        .last_name = text_at(record, "last_name"),
        .gender = text_at(record, "gender"),
        .url_profile = text_at(record, "link"),
        .pic_big = text_at(record, "picture.data.url"),
        .locale = text_at(record, "locale"),
    };
}

/// The callback is taken by value because it may ask again, which replaces the kept one.
void hand_over_users(const Json& message, PlatformApi::OnUsers callback) {  // NOLINT(*-unnecessary-value-param)
    if (!callback) return;
    const Json& records = value_at(message, "response.data");
    // A missing list still reaches the callback, as no users at all, so the asker is not left
    // waiting. Data that is present but no list throws.
    callback(records.is_null() ? std::vector<UserInfo>() : read_users(records, read_user));
}

// Empty when any link is missing: the adverts, the banner or slot, or its unit. Both banners share
// one unit.
std::optional<AdRule::Unit> advert_unit(const std::optional<Ads>& ads, const std::string& ad_id, bool is_banner) {
    if (!ads) return std::nullopt;
    if (is_banner) return ads->banner ? ads->banner->lsm : std::nullopt;
    const auto slot = ads->slots.find(ad_id);
    return slot == ads->slots.end() ? std::nullopt : slot->second.lsm;
}

}  // namespace

void FbApi::login() {
    js_call({{"call_id", "login"}});
}

void FbApi::get_friends(OnUsers on_complete) {
    // Only one callback is kept: asking again before the answer replaces the earlier one. It stays
    // after the answer too.
    on_friends_ = std::move(on_complete);
    js_call({{"call_id", "friends"}});
}

void FbApi::get_invitable_friends(OnUsers on_complete) {
    on_invitable_friends_ = std::move(on_complete);
    js_call({{"call_id", "invitable_friends"}});
}

void FbApi::send_notification(const Notification& notification) {
    Json message{{"call_id", "app_request"}, {"message", notification.message}};
    // Without chosen users the key is left out altogether.
    if (notification.users) message["users"] = join(*notification.users, ",");
    js_call(message);
}

void FbApi::purchase_item(const ShopItem& item) {
    request_purchase(item, {{"og", item.og}});
}

void FbApi::ads_show(const std::string& ad_id) {
    const bool is_banner = ad_id == "top_banner" || ad_id == "bottom_banner";
    // Other advert ids are ignored without a trace, unlike a known one that has no unit.
    if (!is_banner && ad_id != "interstitial" && ad_id != "preroll") return;
    const std::optional<AdRule::Unit> unit = advert_unit(game_data.ads, ad_id, is_banner);
    if (!unit) return runtime().trace("the settings have no advert unit for " + ad_id);

    // Both banners use "show_banner" and are told apart by "banner_type"; the others become
    // "show_interstitial" and "show_preroll".
    Json message{{"call_id", is_banner ? "show_banner" : "show_" + ad_id}, {"adkey", unit->key}, {"slot", unit->slot}};
    if (is_banner) message["banner_type"] = ad_id;
    if (ad_id != "interstitial") message["ad_size"] = unit->ad_size;
    if (ad_id == "preroll") leave_full_screen();
    js_call(message);
}

void FbApi::ads_hide() {
    js_call({{"call_id", "hide_banners"}});
}

void FbApi::flash_call(const Json& message) {
    const std::string call_id = text_at(message, "call_id");
    // Null when the message has no response. `contains` is then false, so an invitation answered
    // without "to" sends no event. Unknown call ids fall through to the end in the same silence.
    const Json& response = value_at(message, "response");
    if (call_id == "login") return logged_in(message);
    if (call_id == "purchase") return purchase_answered(message);
    if (call_id == "friends") return hand_over_users(message, on_friends_);
    if (call_id == "invitable_friends") return hand_over_users(message, on_invitable_friends_);
    if (call_id == "friends_invite" && response.contains("to"))
        return send(FRIENDS_INVITED, {read_ids(response["to"])});
    if (call_id == "app_request") return send(NOTIFICATION_REPLY, {"ask_stars", json_text(response)});
    if (call_id == "reward_user") return send(REWARD_USER, {"reward_ad"});
    if (call_id == "wall_post") return send(WALL_POSTED);
    if (call_id == "hide_video_ad") return send(HIDE_VIDEO_AD);
    if (call_id == "mute") return send(MUTE);
    if (call_id == "unmute") return send(UNMUTE);
}

void FbApi::logged_in(const Json& message) {
    // Read first, because it throws when the id is missing, and nothing has been stored by then.
    const std::string user_id = read_id(value_at(message, "user_id"));
    game_data.users_info[user_id] = read_user(value_at(message, "user_data"));
    game_data.loading_params.user_id = user_id;
    send(LOGIN_COMPLETE);
    // The requests that led the player here are deleted only after the login is announced. "12,34"
    // goes out as a list of two texts.
    if (const auto& request_ids = game_data.loading_params.request_ids)
        js_call({{"call_id", "delete_requests"}, {"request_ids", split(*request_ids, ',')}});
}

void FbApi::purchase_answered(const Json& message) {
    // An answer that names no item can't be told from a stray one: ending a purchase on it would leave the real
    // answer that follows nothing to credit.
    const std::string item_id = read_id(value_at(message, "item_id"));
    if (text_at(message, "response.status") == "completed") {
        // The status was found inside "response", so the key is sure to exist, as `[]` on a const
        // record requires.
        send(PURCHASE_COMPLETE, {.item_id = item_id, .net_id = "fb", .response = json_text(message["response"])});
    } else {
        // Reached by every status but "completed", a missing one included.
        send(PURCHASE_FAILED, {.item_id = item_id, .net_id = "fb"});
    }
}

}  // namespace vantrel
