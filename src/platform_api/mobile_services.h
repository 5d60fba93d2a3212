#pragma once

// What the mobile adapter needs of a phone. A service may answer from inside the call.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/json.h"
#include "engine/scope.h"

namespace vantrel {

/// The phone's social-login package, on its Facebook side.
class SocialLogin {
public:
    enum class Notice {
        logged_in,
        logged_out,
        login_cancelled,
        login_failed,
        dialog_cancelled,
        dialog_failed,
        dialog_finished,
        request_failed,
        request_answered,
    };
    /// Takes a list of friend records, {id, name, properties: {first_name, last_name, link, gender}}, or null
    /// when the request has failed.
    using OnRecords = std::function<void(const Json& records)>;

    virtual ~SocialLogin() = default;

    virtual bool supported() const = 0;
    virtual void init_facebook(const std::string& app_id) = 0;
    virtual bool authenticated() const = 0;
    virtual void authenticate(const std::string& permissions) = 0;
    virtual void logout() = 0;
    virtual void request_profile(OnRecords on_answer) = 0;
    virtual void request_friends(OnRecords on_answer) = 0;
    virtual void show_request_dialog(const std::string& message, const std::string& title) = 0;

    Signal<Notice> notice;
};

class AdvertExtension {
public:
    virtual ~AdvertExtension() = default;

    virtual void set_keys(const std::optional<std::string>& banner_key, const std::string& interstitial_key) = 0;
    virtual void preload_interstitial() = 0;
    virtual bool interstitial_ready() const = 0;
    virtual void show_interstitial() = 0;
};

class DeviceStore {
public:
    /// A cancelled purchase is one that was not bought.
    using OnOutcome = std::function<void(const std::string& product_id, bool bought)>;

    virtual ~DeviceStore() = default;
    virtual void purchase(const std::string& product_id, OnOutcome on_outcome) = 0;
};

struct MobileServices {
    std::unique_ptr<SocialLogin> social_login;
    std::unique_ptr<AdvertExtension> adverts;
    std::unique_ptr<DeviceStore> store;
};

/// The services of a device that has none: log-in is unsupported, no advert is ever ready, and every purchase fails.
MobileServices absent_mobile_services();

}  // namespace vantrel
