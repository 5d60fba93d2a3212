#pragma once

#include "platform_api/mobile_services.h"
#include "platform_api/platform_api.h"

namespace vantrel {

/// The adapter for a phone: Facebook log-in through the social-login package, interstitial adverts, and the
/// application's focus and Back key. It has no store of its own.
class MobileApi : public PlatformApi {
public:
    MobileApi(GameData& shared, MobileServices services) : PlatformApi(shared), services_(std::move(services)) {}

    void login() override;
    void logout() override { services_.social_login->logout(); }
    bool is_mobile() const override { return true; }

    void ads_show(const std::string& ad_id) override;
    bool admob_show() override;
    void purchase_item(const ShopItem& item) override;

    void get_user(OnUsers on_complete) override { on_complete({}); }
    void get_friends(OnUsers on_complete) override;
    void show_invite(const Invitation& invitation) override;

protected:
    /// Follows the application's focus.
    void set_aspect_ratio();
    void update_admob();
    void add_back_key_listener();

    DeviceStore& store() const { return *services_.store; }

private:
    bool set_up_social_login();
    void on_notice(SocialLogin::Notice notice);
    void on_profile(const Json& records);
    /// Nothing for a failed request, or for an answer of the wrong shape.
    std::optional<std::vector<UserInfo>> get_formated_data(const Json& records) const;

    MobileServices services_;
    bool social_login_set_up_ = false;
    /// Null until the adverts have been set up.
    AdvertExtension* admob_ = nullptr;
};

/// The mobile adapter as Android has it, with the device's store for money purchases.
class AndroidApi final : public MobileApi {
public:
    using MobileApi::MobileApi;

    void init() override;
    void purchase_item(const ShopItem& item) override;
};

}  // namespace vantrel
