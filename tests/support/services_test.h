#pragma once

#include <nlohmann/json.hpp>

#include "core/achievements_manager.h"
#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "core/game_utils.h"
#include "support/engine_test.h"

namespace vantrel::test {

/// An adapter that only records what it is asked; the test sends its answers.
struct ScriptedApi final : PlatformApi {
    using PlatformApi::PlatformApi;

    bool is_mobile() const override { return mobile; }
    bool is_social() const override { return social; }
    void purchase_item(const ShopItem& item) override { purchases.push_back(item.item_id); }
    void show_invite(const Invitation& invitation) override { invitations.push_back(invitation); }
    void send_gift(const Gift& gift) override { gifts.push_back(gift); }
    void ads_show(const std::string& ad_id) override { adverts.push_back(ad_id); }

    bool mobile = false;
    bool social = false;
    Names purchases;
    std::vector<Invitation> invitations;
    std::vector<Gift> gifts;
    Names adverts;
};

/// The shared state with its services, for testing a component without the game around it.
class ServicesTest : public EngineTest {
protected:
    ServicesTest();

    /// Loads the local player's record and the real content.
    void log_in_locally();
    /// The same for player "7" of the game server, which answers with a first record.
    void log_in_to_server();
    /// Answers the oldest request to the game server, and returns the record that it carried.
    Json answer_server(const Json& answer = Json::object());
    /// What the local store holds.
    Json stored_record() const { return Json::parse(host.store.values.at("info")); }

    GameData game_data{runtime};
    UserData& user = game_data.user_data;
    GameUtils utils{game_data};
    AchievementsManager achievements{game_data};
    DataManager data{game_data};
    AudioManager audio{game_data};
    ScriptedApi api{game_data};
};

}  // namespace vantrel::test
