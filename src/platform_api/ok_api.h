#pragma once

#include <memory>

#include "platform_api/ok_kit.h"
#include "platform_api/ok_rest_request.h"
#include "platform_api/social_api.h"
#include "utils/utils.h"

namespace vantrel {

/// The adapter for a page of the OK network. Profiles and friends come from the network's REST interface;
/// invitations, gifts, posts and purchases are dialogs of the page. A request that fails ends its operation.
class OkApi final : public SocialApi {
public:
    /// The most user ids in one profile request.
    static constexpr std::size_t part_size = 100;

    OkApi(GameData& shared, std::unique_ptr<OkKit> kit) : SocialApi(shared), kit_(std::move(kit)), net_(runtime()) {}

    void init() override;
    /// The page has signed the player in.
    void login() override { send(LOGIN_COMPLETE); }

    std::string get_currency() const override { return "ok"; }
    void purchase_item(const ShopItem& item) override;

    void get_user(OnUsers on_complete) override;
    void get_users(const std::vector<std::string>& ids, OnUsers on_complete) override;
    void get_friends(OnUsers on_complete) override;
    void get_invitable_friends(OnUsers on_complete) override;

    void show_invite(const Invitation& invitation) override { invite_friends(invitation, ";"); }
    void send_gift(const Gift& gift) override;
    void send_notification(const Notification& notification) override;

    void set_window_size(int width, int height) { kit_->set_window_size(width, height); }
    /// Confirmed by WALL_POSTED.
    void mediatopic_post(const std::string& comment, const std::string& photo_url);
    /// Adds a picture to the player's album. Without the permission for that, it only asks for the permission.
    void photo_upload(std::string bytes, std::string comment);

private:
    /// It may throw MalformedAnswer.
    using OnAnswer = std::function<void(const Json&)>;
    struct Photo {
        std::string bytes;
        std::string comment;
    };

    void flash_call(const Json& message) override;

    void request(const std::string& method, OkRestRequest::Params params, OnAnswer on_complete);
    /// `name` stands for the request in the trace.
    void fetch_json(const std::string& name, HttpRequest request, OnAnswer on_complete);
    void users_get(const std::vector<std::string>& ids, const std::string& fields, OnUsers handler);
    void post_photo(const Photo& photo, const Json& destination);

    std::unique_ptr<OkKit> kit_;
    /// Every profile fetched so far. Each lookup answers with all of them.
    std::vector<UserInfo> users_;
    Utils net_;
};

}  // namespace vantrel
