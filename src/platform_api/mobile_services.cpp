#include "platform_api/mobile_services.h"

#include <nlohmann/json.hpp>

namespace vantrel {
namespace {

class NoSocialLogin final : public SocialLogin {
public:
    bool supported() const override { return false; }
    void init_facebook(const std::string& /*app_id*/) override {}
    bool authenticated() const override { return false; }
    void authenticate(const std::string& /*permissions*/) override { notice.emit(Notice::login_failed); }
    void logout() override { notice.emit(Notice::logged_out); }
    // The null pointer becomes a null Json, the agreed sign of a failed request, so the caller's
    // callback still runs.
    void request_profile(OnRecords on_answer) override { on_answer(nullptr); }
    void request_friends(OnRecords on_answer) override { on_answer(nullptr); }
    void show_request_dialog(const std::string& /*message*/, const std::string& /*title*/) override {
        notice.emit(Notice::dialog_failed);
    }
};

// As interstitial_ready() is always false, MobileApi::admob_show ends in a preload that does
// nothing and returns false, without reaching show_interstitial().
class NoAdverts final : public AdvertExtension {
public:
    void set_keys(const std::optional<std::string>& /*banner_key*/, const std::string& /*interstitial_key*/) override {}
    void preload_interstitial() override {}
    bool interstitial_ready() const override { return false; }
    void show_interstitial() override {}
};

// The outcome comes before purchase() returns, so callers must have their state ready beforehand.
class NoStore final : public DeviceStore {
public:
    void purchase(const std::string& product_id, OnOutcome on_outcome) override { on_outcome(product_id, false); }
};

}  // namespace

MobileServices absent_mobile_services() {
    return {std::make_unique<NoSocialLogin>(), std::make_unique<NoAdverts>(), std::make_unique<NoStore>()};
}

}  // namespace vantrel
