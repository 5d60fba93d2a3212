#pragma once

#include "platform_api/social_api.h"

namespace vantrel {

/// The adapter for a Facebook page. The page does all of the network's work; the adapter asks for it by page
/// messages, and turns the answers into user records and events.
class FbApi final : public SocialApi {
public:
    explicit FbApi(GameData& shared) : SocialApi(shared) {}

    void init() override { send(API_INIT); }
    void login() override;

    void ads_show(const std::string& ad_id) override;
    void ads_hide() override;

    std::string get_currency() const override { return "dollar"; }
    void purchase_item(const ShopItem& item) override;

    /// The player's own record has come with the log-in.
    void get_user(OnUsers on_complete) override { on_complete({}); }
    void get_friends(OnUsers on_complete) override;
    void get_invitable_friends(OnUsers on_complete) override;

    void show_invite(const Invitation& invitation) override { invite_friends(invitation, ","); }
    void send_gift(const Gift& gift) override { send_notification({gift.message, std::vector{gift.user_id}}); }
    void send_notification(const Notification& notification) override;

private:
    void flash_call(const Json& message) override;
    void logged_in(const Json& message);
    void purchase_answered(const Json& message);

    // Every answer of its kind goes to the callback of the latest request.
    OnUsers on_friends_;
    OnUsers on_invitable_friends_;
};

}  // namespace vantrel
