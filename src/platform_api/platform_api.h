#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "utils/component.h"

namespace vantrel {

struct PurchaseResult {
    std::string item_id;
    /// Facebook adds its id and, for a completed purchase, its answer as JSON text.
    std::string net_id;
    std::string response;
};

struct FriendsParams {
    std::vector<std::string> users;
};

struct NotificationReply {
    std::string notification_id;
    /// The network's answer, as JSON text.
    std::string response;
};

struct InfoParams {
    std::string info;
};

struct RewardParams {
    std::string reward_id;
};

inline constexpr EventType<> API_READY{"API_READY"};
inline constexpr EventType<> API_INIT{"API_INIT"};
inline constexpr EventType<InfoParams> API_INFO{"API_INFO"};
inline constexpr EventType<> LOGIN_COMPLETE{"LOGIN_COMPLETE"};
inline constexpr EventType<> LOGOUT_COMPLETE{"LOGOUT_COMPLETE"};
inline constexpr EventType<PurchaseResult> PURCHASE_COMPLETE{"PURCHASE_COMPLETE"};
inline constexpr EventType<PurchaseResult> PURCHASE_FAILED{"PURCHASE_FAILED"};
inline constexpr EventType<FriendsParams> FRIENDS_INVITED{"FRIENDS_INVITED"};
inline constexpr EventType<FriendsParams> FRIENDS_NOTIFICATED{"FRIENDS_NOTIFICATED"};
inline constexpr EventType<NotificationReply> NOTIFICATION_REPLY{"NOTIFICATION_REPLY"};
inline constexpr EventType<> WALL_POSTED{"WALL_POSTED"};
inline constexpr EventType<> ACTIVATE{"ACTIVATE"};
inline constexpr EventType<> DEACTIVATE{"DEACTIVATE"};
inline constexpr EventType<> BACK_KEY_PRESSED{"BACK_KEY_PRESSED"};
inline constexpr EventType<InfoParams> LOGIN_INFO{"LOGIN_INFO"};
inline constexpr EventType<InfoParams> LOGIN_INFO2{"LOGIN_INFO2"};
inline constexpr EventType<RewardParams> REWARD_USER{"REWARD_USER"};
inline constexpr EventType<> HIDE_VIDEO_AD{"HIDE_VIDEO_AD"};
/// The page asks for silence, as for an advert of its own, and for the end of it.
inline constexpr EventType<> MUTE{"MUTE"};
inline constexpr EventType<> UNMUTE{"UNMUTE"};

/// An invitation goes to `users`, to `user_id`, or to whomever the player picks.
struct Invitation {
    std::string message_invite;
    std::optional<std::vector<std::string>> users;
    std::optional<std::string> user_id;
};

struct Gift {
    std::string user_id;
    std::string message;
};

struct Notification {
    std::string message;
    std::optional<std::vector<std::string>> users;
};

struct WallPost {
    std::string image_url;
    std::string title;
    std::string description;
};

/// The one seam between the game and the platform that it runs on: log-in, friends, adverts and purchases.
/// An adapter overrides what its platform offers, and answers through callbacks and the events above.
class PlatformApi : public Component {
public:
    using OnUsers = std::function<void(std::vector<UserInfo>)>;

    explicit PlatformApi(GameData& shared) : Component(shared) {}

    /// Called once, when the shell is listening.
    virtual void init() {}
    /// Sets `loading_params` and sends LOGIN_COMPLETE; sends nothing when it fails.
    virtual void login() {}
    /// Goes on as the local player.
    void skip_login() {
        game_data.loading_params.user_id = LoadingParams::local_player;
        send(LOGIN_COMPLETE);
    }
    virtual void logout() {}

    virtual bool is_mobile() const { return false; }
    /// True inside a social network's page, where the game server decides energy, gifts and the rating.
    virtual bool is_social() const { return false; }
    bool get_api_ready() const { return api_ready; }

    virtual void ads_show(const std::string& /*ad_id*/) {}
    virtual void ads_hide() {}
    virtual bool admob_show() { return false; }

    /// The frame label of the currency sign that goes with money prices.
    virtual std::string get_currency() const { return "dollar"; }
    /// Answered by one PURCHASE_COMPLETE or PURCHASE_FAILED. The game buys through `GameUtils::start_purchase`.
    virtual void purchase_item(const ShopItem& /*item*/) {}

    /// The player's own record comes last in the list.
    virtual void get_user(OnUsers /*on_complete*/) {}
    virtual void get_users(const std::vector<std::string>& /*ids*/, OnUsers /*on_complete*/) {}
    /// The friends who play.
    virtual void get_friends(OnUsers /*on_complete*/) {}
    virtual void get_invitable_friends(OnUsers on_complete) { on_complete({}); }

    /// Confirmed by FRIENDS_INVITED.
    virtual void show_invite(const Invitation& /*invitation*/) {}
    /// Confirmed by FRIENDS_NOTIFICATED.
    virtual void send_gift(const Gift& /*gift*/) {}
    virtual void send_notification(const Notification& /*notification*/) {}
    /// Confirmed by WALL_POSTED.
    virtual void wall_post(const WallPost& /*post*/) {}

protected:
    bool api_ready = false;
};

}  // namespace vantrel
