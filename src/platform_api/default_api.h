#pragma once

#include "platform_api/platform_api.h"

namespace vantrel {

/// The adapter with no network behind it: the local player is logged in at once, and purchases cost nothing.
class DefaultApi final : public PlatformApi {
public:
    using PlatformApi::PlatformApi;

    void init() override {
        api_ready = true;
        send(API_READY);
    }

    void login() override { send(LOGIN_COMPLETE); }

    void purchase_item(const ShopItem& item) override {
        user_data().purchase_item = item;
        send(PURCHASE_COMPLETE, {.item_id = item.item_id});
    }
};

}  // namespace vantrel
