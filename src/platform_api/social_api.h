#pragma once

#include "engine/json.h"
#include "platform_api/platform_api.h"

namespace vantrel {

/// The base of the adapters for a social network's page, with the bridge to that page: messages leave through the
/// page's `js_call`, and come in through the game's `flash_call`.
class SocialApi : public PlatformApi {
public:
    bool is_social() const final { return true; }
    std::string get_currency() const override { return {}; }
    void wall_post(const WallPost& post) final;

protected:
    explicit SocialApi(GameData& shared);

    /// Acts on a record from the page. Throws MalformedAnswer, before it has had any effect.
    virtual void flash_call(const Json& message) = 0;
    void js_call(const Json& message) const;

    /// Asks the page to invite `user_id`, or else `users` joined by the network's separator.
    void invite_friends(const Invitation& invitation, std::string_view separator) const;
    /// Asks the page to sell the item; `details` are what this network needs to know of it besides its id.
    void request_purchase(const ShopItem& item, Json details);
    /// The item last asked for; empty before the first purchase.
    const std::string& purchase_in_progress() const { return purchase_in_progress_; }
    /// The page's dialogs cannot be seen over a full screen.
    void leave_full_screen() const;

private:
    void receive(const std::string& text);

    std::string purchase_in_progress_;
};

}  // namespace vantrel
