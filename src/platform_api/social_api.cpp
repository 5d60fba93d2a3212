/*
 * Carries messages between the game and a network's page as JSON records. Text from the page goes
 * through receive, which parses it and hands the record to the derived class's flash_call;
 * requests name themselves by "call_id" and leave through js_call. Invitations and purchases leave
 * full screen before they are sent.
 */
#include "platform_api/social_api.h"

#include <nlohmann/json.hpp>

#include "engine/strings.h"
#include "platform_api/answers.h"

namespace vantrel {

SocialApi::SocialApi(GameData& shared) : PlatformApi(shared) {
    runtime().flash_call.connect(scope, [this](const std::string& text) { receive(text); });
}

void SocialApi::receive(const std::string& text) {
    try {
        const Json message = parse_json(text);
        if (!message.is_object()) throw MalformedAnswer("it is not a record");
        flash_call(message);
    } catch (const MalformedAnswer& error) {
        runtime().trace(std::string("page message ignored: ") + error.what());
    }
}

void SocialApi::js_call(const Json& message) const {
    runtime().host.page.js_call(json_text(message));
}

void SocialApi::wall_post(const WallPost& post) {
    js_call({{"call_id", "wall_post"},
             {"image_url", post.image_url},
             {"title", post.title},
             {"description", post.description}});
}

void SocialApi::invite_friends(const Invitation& invitation, std::string_view separator) const {
    leave_full_screen();
    Json message{{"call_id", "friends_invite"}, {"message", invitation.message_invite}};
    if (invitation.users) message["users"] = join(*invitation.users, separator);
    // Written after the joined list, so that it replaces that list when both are given; with
    // neither, the record has no "users" key.
    if (invitation.user_id) message["users"] = *invitation.user_id;
    js_call(message);
}

void SocialApi::request_purchase(const ShopItem& item, Json details) {
    leave_full_screen();
    // Both notes of the item are made before the message leaves, so that an answer finds them even
    // if it comes during js_call.
    purchase_in_progress_ = item.item_id;
    user_data().purchase_item = item;
    details["call_id"] = "purchase";
    details["item_id"] = item.item_id;
    js_call(details);
}

void SocialApi::leave_full_screen() const {
    if (user_data().full_screen) runtime().host.display.set_full_screen(false);
}

}  // namespace vantrel
