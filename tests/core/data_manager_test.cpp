#include "support/services_test.h"

namespace vantrel::test {
namespace {

struct Persistence : ServicesTest {
    /// Whether the record counts as loaded after this answer to the first request.
    bool log_in_with(const std::string& answer) {
        game_data.server_secret = "secret";
        game_data.loading_params = {.user_id = "7", .php_url = "https://game.test/", .session_key = "private"};
        bool loaded = false;
        data.load_user_data([&] { loaded = true; });
        host.take_request().on_done({.ok = true, .body = answer});
        return loaded;
    }
};

TEST_F(Persistence, ClearCookiesIgnoresTheStoredRecord) {
    host.store.values["info"] = R"({"coins": 1})";
    game_data.clear_cookies = true;
    log_in_locally();
    EXPECT_EQ(user.coins, 525);
}

TEST_F(Persistence, RequestsGoOneAtATimeAndAreNotRepeated) {
    log_in_to_server();
    user.coins = 1;
    data.save_user_data({"coins"});
    user.coins = 2;
    data.save_delta({.coins = 1, .bonuses = {{"hint", -1}}});
    data.save_user_data({"coins", "lang"});
    EXPECT_EQ(host.requests.size(), 1U);

    host.take_request().on_done({.error = "no route"});
    EXPECT_EQ(answer_server(), Json::parse(R"({"save_delta": true, "coins": 1, "bonuses": {"hint": -1}})"));
    EXPECT_EQ(answer_server(), Json::parse(R"({"save": true, "coins": 2, "lang": "en"})"));
    EXPECT_TRUE(host.requests.empty());
    EXPECT_TRUE(host.store.values.empty());
}

TEST_F(Persistence, AnExitSendsEveryChangeInOrderAndASaveCarriesTheOneBeforeIt) {
    log_in_to_server();
    for (const int music : {0, 1, 0, 1}) {
        user.music = music;
        data.save_user_data({"sound", "music"});
    }
    data.save_delta({.coins = 5});
    data.save_delta({.coins = 5});
    data.server_request({{"get_rating", true}});
    data.save_user_data({"music", "sound"});
    data.leave();
    data.server_request({{"update_energy", true}});
    data.save_delta({.energy = 1});
    EXPECT_FALSE(data.all_sent());
    EXPECT_TRUE(host.requests.front().request.keepalive);

    Json::array_t sent;
    while (!host.requests.empty()) sent.push_back(answer_server());
    EXPECT_EQ(Json(sent),
              Json::parse(R"([{"save": true, "music": 0, "sound": 1}, {"save": true, "music": 1, "sound": 1},
        {"save_delta": true, "coins": 5}, {"save_delta": true, "coins": 5}, {"save": true, "music": 1, "sound": 1},
        {"save_delta": true, "energy": 1}])"));
    EXPECT_TRUE(data.all_sent());
}

TEST_F(Persistence, LeavingKeepsALocalPlayersFieldsThatAwaitedTheNextSave) {
    log_in_locally();
    user.full_screen = true;
    data.leave_page();
    EXPECT_EQ(stored_record()["full_screen"], true);
    user.special_pack = 4;
    data.leave();
    EXPECT_EQ(stored_record()["special_pack"], 4);
}

TEST_F(Persistence, LeavingThePageSendsAllAtOnce) {
    log_in_to_server();
    Names saved;
    for (const int coins : {1, 2, 3})
        data.save_delta({.coins = coins}, [&, coins] { saved.push_back(std::to_string(coins)); });
    data.save_user_data({"lang"});
    EXPECT_EQ(host.requests.size(), 1U);
    data.leave_page();
    ASSERT_EQ(host.requests.size(), 4U);
    // Their answers may come in any order.
    for (; !host.requests.empty(); host.requests.pop_back()) {
        EXPECT_TRUE(host.requests.back().request.keepalive);
        host.requests.back().on_done({.ok = true, .body = "{}"});
    }
    EXPECT_EQ(saved, (Names{"3", "2", "1"}));
    EXPECT_TRUE(data.all_sent());
}

TEST_F(Persistence, AnyJsonConfirmsASave) {
    log_in_to_server();
    Names confirmed;
    for (const char* answer : {"true", "<html>", "[]"}) {
        data.save_delta({.coins = 1}, [&, answer] { confirmed.emplace_back(answer); });
        host.take_request().on_done({.ok = true, .body = answer});
    }
    EXPECT_EQ(confirmed, (Names{"true", "[]"}));
}

TEST_F(Persistence, AnAnswerWithoutAUsableRecordLoadsNothing) {
    for (const std::string& answer : Names{"", "<html>", "{}", R"({"user_data": []})",
                                           R"({"user_data": {"coins": "x"}})", std::string(9999, '[')}) {
        EXPECT_FALSE(log_in_with(answer)) << answer;
    }
    EXPECT_FALSE(data.loaded());
    EXPECT_FALSE(host.traced("private") || host.traced("secret"));
}

TEST_F(Persistence, PlatformDataReplacesSoundSettingsOnly) {
    ASSERT_TRUE(log_in_with(R"({"user_data": {"coins": 9}, "platform_data": {"coins_invite": 40, "score_item": "ten",
        "user_data": {"coins": 1}, "loading_params": {"user_id": "8"}, "location_id": "x", "embedded_content": false}})"));
    EXPECT_EQ(game_data.coins_invite, 40);
    EXPECT_EQ(game_data.score_item, 10);
    EXPECT_TRUE(host.traced("score_item"));
    EXPECT_EQ(user.coins, 9);
    EXPECT_EQ(game_data.loading_params.user_id, "7");
    EXPECT_EQ(game_data.location_id, "vantrel");
    EXPECT_TRUE(game_data.embedded_content);
}

TEST_F(Persistence, WithoutTheSecretNothingIsSent) {
    game_data.loading_params = {.user_id = "7", .php_url = "https://game.test/"};
    bool failed = false;
    data.server_request({{"init", true}}, {}, [&] { failed = true; });
    wait(20ms);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(Persistence, OnlyAPlayerWithAnAccountIsReported) {
    game_data.urls.statistics = "https://stats.test/";
    utils.flash_error("before the log-in");
    EXPECT_TRUE(host.requests.empty());

    log_in_to_server();
    EXPECT_EQ(Json::parse(host.take_request("stats").field("data"))["type"], "init");
    user.levels_passed["vantrel"].resize(7);
    for (int shown = 0; shown < 10; ++shown) utils.update_stack(std::to_string(shown));
    utils.flash_error("oops");
    EXPECT_EQ(Json::parse(host.take_request("stats").field("data")),
              Json::parse(R"({"type": "flash_error", "user_id": "7",
        "net_id": "fb", "location_id": "vantrel", "level_id": 7, "energy": 15, "coins": 525, "info1": "oops",
        "info2": "9,8,7,6,5,4,3,2,1,0", "price": 0})"));
}

}  // namespace
}  // namespace vantrel::test
