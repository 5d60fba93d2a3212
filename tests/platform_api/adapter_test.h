#pragma once

#include <nlohmann/json.hpp>

#include "engine/json.h"
#include "engine/strings.h"
#include "platform_api/platform_api.h"
#include "support/engine_test.h"

namespace vantrel::test {

/// An adapter on its own, with the test in the place of the shell and of the hosting page.
class AdapterTest : public EngineTest {
protected:
    /// Notes the adapter's events as "TYPE" or "TYPE details".
    void watch(PlatformApi& api) {
        for (const auto* type : {&API_READY, &LOGIN_COMPLETE, &LOGOUT_COMPLETE, &WALL_POSTED, &ACTIVATE, &DEACTIVATE,
                                 &BACK_KEY_PRESSED, &MUTE, &UNMUTE})
            api.on(scope, *type, [this, type] { note(type->name); });
        for (const auto* type : {&PURCHASE_COMPLETE, &PURCHASE_FAILED})
            api.on(scope, *type, [this, type](const PurchaseResult& result) { note(type->name, result.item_id); });
        for (const auto* type : {&FRIENDS_INVITED, &FRIENDS_NOTIFICATED})
            api.on(scope, *type, [this, type](const FriendsParams& to) { note(type->name, join(to.users, " ")); });
        api.on(scope, LOADED, [this] { note(LOADED.name); });
        api.on(scope, REWARD_USER, [this](const RewardParams& reward) { note(REWARD_USER.name, reward.reward_id); });
        api.on(scope, NOTIFICATION_REPLY, [this](const NotificationReply& reply) {
            note(NOTIFICATION_REPLY.name, reply.notification_id + " " + reply.response);
        });
    }

    /// These two return what has happened since they were last asked.
    Names events() { return std::exchange(events_, {}); }
    Json sent_to_page() {
        Json messages = Json::array();
        for (const std::string& text : std::exchange(host.page_messages, {})) messages.push_back(Json::parse(text));
        return messages;
    }

    void page_says(const std::string& json) { runtime.flash_call.emit(json); }

    /// A callback that adds each answer to `answers`.
    PlatformApi::OnUsers collect() {
        return [this](std::vector<UserInfo> users) { answers.push_back(std::move(users)); };
    }

    GameData game_data{runtime};
    std::vector<std::vector<UserInfo>> answers;

private:
    void note(std::string_view type, const std::string& details = {}) {
        events_.push_back(std::string(type) + (details.empty() ? "" : " " + details));
    }

    Names events_;
};

}  // namespace vantrel::test
