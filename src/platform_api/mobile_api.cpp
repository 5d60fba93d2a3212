/*
 * Log-in runs as a chain of answers: login() sets up the social package on first use and asks it
 * to authenticate, a Notice comes back to on_notice, and a successful one requests the profile
 * that on_profile writes into loading_params before LOGIN_COMPLETE goes out. Profile and friend
 * answers share one reader, get_formated_data. Adverts depend on admob_, which stays null until
 * update_admob runs. AndroidApi::init ties these parts together and announces API_READY last.
 */
#include "platform_api/mobile_api.h"

#include <nlohmann/json.hpp>

#include "platform_api/answers.h"

namespace vantrel {
namespace {

using Notice = SocialLogin::Notice;

// The whole name stands in when the first name reads as empty: with only name "Ann Lee",
// first_name becomes "Ann Lee" and last_name stays empty. The picture is filled in later by
// get_formated_data, which has the host name.
UserInfo read_friend(const Json& record) {
    const std::string first_name = text_at(record, "properties.first_name");
    return {
        .user_id = text_at(record, "id"),
        .first_name = first_name.empty() ? text_at(record, "name") : first_name,
        .last_name = text_at(record, "properties.last_name"),
        .gender = text_at(record, "properties.gender"),
        .url_profile = text_at(record, "properties.link"),
    };
}

}  // namespace

void MobileApi::login() {
    if (!social_login_set_up_ && !set_up_social_login()) return;
    SocialLogin& package = *services_.social_login;
    if (!package.authenticated()) package.authenticate("public_profile,user_friends,email");
}

// The flag is set only at the end and login() checks it, so the notice handler is connected once;
// a second connection would handle each notice twice. The handler is in place before login() calls
// authenticate, which may answer from inside the call.
bool MobileApi::set_up_social_login() {
    SocialLogin& package = *services_.social_login;
    if (!package.supported()) {
        send(LOGIN_INFO, {"social log-in is not supported on this device"});
        return false;
    }
    package.init_facebook(game_data.facebook_app_id);
    send(LOGIN_INFO, {"Facebook is initialised"});
    package.notice.connect(scope, [this](Notice notice) { on_notice(notice); });
    send(LOGIN_INFO, {"social log-in is set up"});
    social_login_set_up_ = true;
    return true;
}

// There is no default case, so a compiler can warn when a new Notice is left unhandled. Being
// logged in is only half of the log-in here: LOGIN_COMPLETE waits for the profile.
void MobileApi::on_notice(Notice notice) {
    switch (notice) {
        case Notice::logged_in:
            return services_.social_login->request_profile(
                scope.callback<const Json&>([this](const Json& records) { on_profile(records); }));
        case Notice::logged_out:
            // The id changes before the event, so a listener to LOGOUT_COMPLETE already finds the
            // local player.
            game_data.loading_params.user_id = LoadingParams::local_player;
            send(LOGOUT_COMPLETE);
            return send(LOGIN_INFO2, {"logged out"});
        case Notice::request_failed:
            send(LOADED);
            return send(LOGIN_INFO, {"request failed"});
        case Notice::request_answered:
            return send(LOGIN_INFO, {"request answered"});
        case Notice::login_cancelled:
            return send(LOGIN_INFO, {"log-in cancelled"});
        case Notice::login_failed:
            return send(LOGIN_INFO, {"log-in failed"});
        case Notice::dialog_cancelled:
            return send(LOGIN_INFO, {"dialog cancelled"});
        case Notice::dialog_failed:
            return send(LOGIN_INFO, {"dialog failed"});
        case Notice::dialog_finished:
            return send(LOGIN_INFO, {"dialog finished"});
    }
}

void MobileApi::on_profile(const Json& records) {
    send(LOADED);
    const auto users = get_formated_data(records);
    // The order of the tests matters, since front() must not be called on an empty list. A record
    // without an id is refused because the id becomes the key in users_info and the player's
    // identity in loading_params.
    if (!users || users->empty() || users->front().user_id.empty())
        return runtime().trace("social log-in: the player's profile has not come");

    const UserInfo& player = users->front();
    game_data.users_info[player.user_id] = player;
    // All of these fields are set before LOGIN_COMPLETE, whose listeners may read them at once.
    LoadingParams& params = game_data.loading_params;
    params.php_url = game_data.urls.php_url;
    params.user_id = player.user_id;
    params.net_id = "fb";
    params.session_key = "none";
    params.auth_sig = "none";
    params.app_id = game_data.facebook_app_id;
    send(LOGIN_COMPLETE);
}

// An empty optional means an unreadable answer, while an empty list is a valid answer with nobody
// in it. For user id "42" the picture address is the host followed by "/42/picture?type=square".
std::optional<std::vector<UserInfo>> MobileApi::get_formated_data(const Json& records) const {
    try {
        std::vector<UserInfo> users = read_users(records, read_friend);
        for (UserInfo& user : users)
            user.pic_big = game_data.facebook_picture_host + "/" + user.user_id + "/picture?type=square";
        return users;
    } catch (const MalformedAnswer& error) {
        runtime().trace(std::string("social log-in: ") + error.what());
        return std::nullopt;
    }
}

void MobileApi::get_friends(OnUsers on_complete) {
    services_.social_login->request_friends(
        scope.callback<const Json&>([this, on_complete = std::move(on_complete)](const Json& records) {
            // After an unreadable answer on_complete is not called; an empty list of friends still
            // reaches it.
            auto friends = get_formated_data(records);
            if (!friends) return;
            send(LOGIN_INFO2, {json_text(records)});
            on_complete(std::move(*friends));
        }));
}

void MobileApi::show_invite(const Invitation& invitation) {
    if (!social_login_set_up_) return;
    services_.social_login->show_request_dialog(invitation.message_invite, "Inviting a friend");
}

void MobileApi::update_admob() {
    if (!game_data.admob.available) return;
    // The pointer is borrowed: services_ owns the extension and lives as long as this adapter. The
    // keys are set before the first preload.
    admob_ = services_.adverts.get();
    admob_->set_keys(game_data.admob.banner_key, game_data.admob.interstitial_key);
    admob_->preload_interstitial();
}

void MobileApi::ads_show(const std::string& ad_id) {
    if (ad_id == "interstitial" && game_data.admob.available) admob_show();
}

// Returns true only when an advert is shown. If none is ready, it starts another preload, so that
// a later call may succeed.
bool MobileApi::admob_show() {
    if (!admob_) return false;
    if (!admob_->interstitial_ready()) {
        admob_->preload_interstitial();
        return false;
    }
    admob_->show_interstitial();
    return true;
}

void MobileApi::purchase_item(const ShopItem& item) {
    send(API_INFO, {"there is no store to buy " + item.item_id + " from"});
}

void MobileApi::set_aspect_ratio() {
    runtime().focus_changed.connect(scope, [this](bool focused) { send(focused ? ACTIVATE : DEACTIVATE); });
}

void MobileApi::add_back_key_listener() {
    runtime().back_key.connect(scope, [this] { send(BACK_KEY_PRESSED); });
}

void AndroidApi::init() {
    set_aspect_ratio();
    update_admob();
    add_back_key_listener();
    // Set before the event, so that a listener which asks get_api_ready() is told true.
    api_ready = true;
    send(API_READY);
}

void AndroidApi::purchase_item(const ShopItem& item) {
    // Recorded before the store is asked, because the store may answer from inside purchase(). A
    // cancelled purchase arrives with bought false and so ends as PURCHASE_FAILED.
    user_data().purchase_item = item;
    const auto report = [this](const std::string& product_id, bool bought) {
        send(bought ? PURCHASE_COMPLETE : PURCHASE_FAILED, {.item_id = product_id});
    };
    store().purchase(item.item_id, scope.callback<const std::string&, bool>(report));
}

}  // namespace vantrel
