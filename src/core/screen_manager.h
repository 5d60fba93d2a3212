#pragma once

#include "platform_api/platform_api.h"
#include "utils/component.h"

namespace vantrel {

/// What the shell needs of the screens. It hears UPDATE_COINS, UPDATE_ENERGY, UPDATE_LANGUAGE and COINS_COUNT.
class ScreenManager : public Widget {
public:
    // The start-up chain, in this order.
    virtual void load_global_resources(Action on_complete) = 0;
    virtual void create_basic_objects() = 0;
    virtual void update_user_data(Action on_complete) = 0;
    virtual void show_map(const SceneParams& params) = 0;
    virtual void users_info_loaded() = 0;

    // What the platform reports.
    virtual void purchase_complete(const PurchaseResult& purchase) = 0;
    virtual void purchase_failed(const PurchaseResult& purchase) = 0;
    virtual void friends_invited(const FriendsParams& friends) = 0;
    virtual void friends_notificated(const FriendsParams& friends) = 0;

    // Refreshes from the player record.
    virtual void update_coins(const CoinsParams& params) = 0;
    virtual void update_energy() = 0;
    /// The refill that was asked for did not come; the screens ask again later.
    virtual void refill_failed() = 0;
    virtual void update_language() = 0;
    virtual void achievement_shown() = 0;

protected:
    using Widget::Widget;
};

}  // namespace vantrel
