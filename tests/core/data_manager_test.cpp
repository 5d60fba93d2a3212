/*
 * Checks how the data manager loads the player's record and gets changes to the game server, one
 * request at a time, through failures and farewells. The host keeps its requests in a list, and a
 * test plays the server by taking one and calling its on_done, or with answer_server. A save
 * carries the present values of the named fields, and a delta carries increments. What fails is
 * owed and goes again later as values, merged with newer changes. Three farewells differ in what
 * they send, drop or leave for later: leave, leave_page and hand_over.
 */
#include "config/records_json.h"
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
    // The stored single coin is passed over, and the player starts with the built-in 525. The flag
    // has to be set before the log-in, which is when the record is read.
    EXPECT_EQ(user.coins, 525);
}

TEST_F(Persistence, RequestsGoOneAtATime) {
    log_in_to_server();
    user.coins = 1;
    data.save_user_data({"coins"});
    user.coins = 2;
    data.save_delta({.coins = 1, .bonuses = {{"hint", -1}}});
    data.save_user_data({"coins", "lang"});
    // The line was free, so the first save went out at once with 1 coin, and the later change to 2
    // does not touch it. The delta and the second save wait, each for the answer to the one ahead.
    EXPECT_EQ(host.requests.size(), 1U);

    EXPECT_EQ(answer_server(), Json::parse(R"({"save": true, "coins": 1})"));
    EXPECT_EQ(answer_server(), Json::parse(R"({"save_delta": true, "coins": 1, "bonuses": {"hint": -1}})"));
    EXPECT_EQ(answer_server(), Json::parse(R"({"save": true, "coins": 2, "lang": "en"})"));
    EXPECT_TRUE(host.requests.empty());
    EXPECT_TRUE(host.store.values.empty());
}

/// A game server that drops the line, answers junk, refuses or keeps silent until the answer time is over.
struct FailingServer : Persistence, testing::WithParamInterface<std::pair<const char*, HttpResult>> {};

INSTANTIATE_TEST_SUITE_P(Persistence, FailingServer,
                         testing::Values(std::pair("DropsTheLine", HttpResult{.error = "no route"}),
                                         std::pair("AnswersJunk", HttpResult{.ok = true, .body = "<html>"}),
                                         std::pair("Refuses", HttpResult{.ok = true, .body = R"({"success": false})"}),
                                         std::pair("KeepsSilent",
                                                   HttpResult{.error = "no answer came in time", .timed_out = true})),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_P(FailingServer, AChangeThatItDidNotTakeGoesAgainAsTheFieldsValuesWithAGrowingPause) {
    log_in_to_server();
    user.coins = 520;
    user.bonuses["hint"] = 4;
    bool saved = false;
    data.save_delta({.coins = -5, .bonuses = {{"hint", -1}}}, [&] { saved = true; });
    host.take_request().on_done(GetParam().second);
    // The callback runs even though the server did not take the change, so it means that the
    // attempt is over, not that it succeeded.
    EXPECT_TRUE(saved);
    ++user.coins;
    data.save_delta({.coins = 1});
    answer_server();

    // The increment may have reached the server, so it goes again as values that cannot count twice.
    const Json retry = Json::parse(R"({"save": true, "coins": 521,
        "bonuses": {"hint": 4, "bomb": 5, "freeze": 5, "torch": 5}})");
    // The first retry comes after 2 seconds and the next after 4. The coins are 525 - 5 + 1 = 521,
    // so the retry also covers the delta that did arrive. Bonuses are a single field, so all four
    // counts go although one changed.
    wait(1900ms);
    EXPECT_TRUE(host.requests.empty());
    wait(100ms);
    host.take_request().on_done(GetParam().second);
    wait(3900ms);
    EXPECT_TRUE(host.requests.empty());
    wait(100ms);
    EXPECT_EQ(answer_server(), retry);
    wait(1h);
    EXPECT_TRUE(host.requests.empty());
    EXPECT_FALSE(data.owes());
}

TEST_F(Persistence, ASaveOfTheSameFieldsSettlesWhatIsOwedAndAServerThatKeepsSilentFails) {
    log_in_to_server();
    user.music = 0;
    data.save_user_data({"sound", "music"});
    data.save_delta({.coins = 1});
    ASSERT_EQ(host.requests.size(), 1U);
    // The host withdraws the request when the answer time is over, and only then does the next one go.
    EXPECT_EQ(host.requests.front().request.answer_time, DataManager::answer_time);
    EXPECT_EQ(DataManager::answer_time, 30s);
    host.take_request().on_done({.error = "no answer came in time", .timed_out = true});
    EXPECT_TRUE(host.traced("did not answer in time"));
    EXPECT_EQ(data.failure(), DataManager::Failure::late);
    // This answers the delta that had been waiting. The save of sound and music is still owed at
    // this point.
    answer_server();
    user.music = 1;
    // Naming the same fields in another order is enough to settle the debt. One save goes out with
    // the new music value, and no retry follows in the hour after it.
    data.save_user_data({"music", "sound"});
    EXPECT_EQ(answer_server(), Json::parse(R"({"save": true, "sound": 1, "music": 1})"));
    EXPECT_FALSE(data.owes());
    wait(1h);
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(Persistence, AnExitSendsWhatIsOwedOnceMoreAndAgainWhileTheGameRuns) {
    log_in_to_server();
    data.save_user_data({"lang"});
    host.take_request().on_done({.error = "no route"});
    // leave sends the owed save at once instead of waiting out the 2 seconds.
    data.leave();
    EXPECT_FALSE(data.all_sent());
    EXPECT_EQ(Json::parse(host.requests.front().field("data")), Json::parse(R"({"save": true, "lang": "en"})"));
    host.take_request().on_done({.error = "no route"});
    // The two answers differ here: all_sent says that nothing is on the line or waiting, and
    // settled also asks that nothing is owed. After the second failure the first holds and the
    // second does not, so the retry still comes.
    EXPECT_TRUE(data.all_sent());
    EXPECT_FALSE(data.settled());
    EXPECT_EQ(data.failure(), DataManager::Failure::unreachable);
    wait(2s);
    EXPECT_EQ(answer_server(), Json::parse(R"({"save": true, "lang": "en"})"));
    EXPECT_TRUE(data.settled());
    EXPECT_EQ(data.failure(), DataManager::Failure::none);
}

TEST_F(Persistence, AHandOverSendsAllAtOnceAndLeavesWhatFailsToTheNextGame) {
    log_in_to_server();
    user.music = 0;
    data.save_user_data({"music"});
    data.save_user_data({"sound"});
    data.server_request({{"get_rating", true}});
    user.coins += 5;
    data.save_delta({.coins = 5});
    // The waiting save and the delta merge into one save with the coins at 525 + 5 = 530, and the
    // question about the rating is dropped.
    data.hand_over();
    // The one on the line goes on, and the rest goes beside it, not behind it.
    ASSERT_EQ(host.requests.size(), 2U);
    EXPECT_EQ(Json::parse(host.requests[1].field("data")), Json::parse(R"({"save": true, "coins": 530, "sound": 1})"));
    // A farewell that ends before the answers have come ends late.
    EXPECT_EQ(data.failure(), DataManager::Failure::late);
    host.take_request().on_done({.ok = true, .body = "{}"});
    host.take_request().on_done({.error = "no answer came in time", .timed_out = true});
    // Unlike after leave, a failed answer leaves this game settled, and no retry follows. The
    // failure is still reported.
    EXPECT_TRUE(data.settled());
    EXPECT_EQ(data.failure(), DataManager::Failure::late);
    wait(1h);
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(Persistence, AnExitSendsEveryChangeInOrderWithTheNewestValuesInOneSave) {
    log_in_to_server();
    // The first save goes out with music 0. The three behind it, the two deltas and the last save
    // merge into one that carries the newest values.
    for (const int music : {0, 1, 0, 1}) {
        user.music = music;
        data.save_user_data({"sound", "music"});
    }
    data.save_delta({.coins = 5});
    data.save_delta({.coins = 5});
    data.server_request({{"get_rating", true}});
    data.save_user_data({"music", "sound"});
    data.leave();
    // After leave, a question is not sent, but a change still is: the energy goes as a delta of
    // its own.
    data.server_request({{"update_energy", true}});
    data.save_delta({.energy = 1});
    EXPECT_FALSE(data.all_sent());
    EXPECT_TRUE(host.requests.front().request.keepalive);

    Json::array_t sent;
    while (!host.requests.empty()) sent.push_back(answer_server());
    // The test never changed user.coins itself, so the merged save says 525 and not 535: it reads
    // the record and does not add up the deltas.
    EXPECT_EQ(Json(sent), Json::parse(R"([{"save": true, "music": 0, "sound": 1},
        {"save": true, "coins": 525, "music": 1, "sound": 1}, {"save_delta": true, "energy": 1}])"));
    EXPECT_TRUE(data.all_sent());
}

TEST_F(Persistence, LeavingKeepsALocalPlayersFieldsThatAwaitedTheNextSave) {
    log_in_locally();
    // No save is asked for here, so the field would stay in memory alone if leaving the page did
    // not store it.
    user.full_screen = true;
    data.leave_page();
    EXPECT_EQ(stored_record()["full_screen"], true);
    user.special_pack = 4;
    data.leave();
    EXPECT_EQ(stored_record()["special_pack"], 4);
}

TEST_F(Persistence, LeavingThePageSendsEachFieldOnceWithItsNewestValue) {
    log_in_to_server();
    Names saved;
    user.music = 0;
    data.save_user_data({"music"});
    data.save_user_data({"lang"});
    user.music = 1;
    data.save_user_data({"music"});
    for (const int coins : {1, 2}) {
        user.coins += coins;
        data.save_delta({.coins = coins}, [&, coins] { saved.push_back(std::to_string(coins)); });
    }
    data.server_request({{"send_gift", true}});
    EXPECT_EQ(host.requests.size(), 1U);
    // The music is still on the line, yet the rest does not wait for its answer. The gift goes by
    // itself, as it cannot be expressed as a field's value, and the other changes go as one save
    // with 525 + 1 + 2 = 528 coins.
    data.leave_page();
    ASSERT_EQ(host.requests.size(), 3U);
    EXPECT_EQ(Json::parse(host.requests[1].field("data")), Json::parse(R"({"send_gift": true})"));
    EXPECT_EQ(Json::parse(host.requests[2].field("data")),
              Json::parse(R"({"save": true, "coins": 528, "lang": "en", "music": 1})"));
    // Their answers may come in any order.
    for (; !host.requests.empty(); host.requests.pop_back()) {
        EXPECT_TRUE(host.requests.back().request.keepalive);
        host.requests.back().on_done({.ok = true, .body = "{}"});
    }
    // Both callbacks hang on the one merged save, and run in the order in which the deltas were
    // made.
    EXPECT_EQ(saved, (Names{"1", "2"}));
    EXPECT_TRUE(data.all_sent());
}

/// What a game server holds after it has carried these records out in this order.
Json carried_out(const Json::array_t& records, Json held) {
    for (const Json& record : records) {
        for (const auto& [key, value] : record.items()) {
            if (key == "save" || key == "save_delta") continue;
            // A save replaces the whole field, and a delta adds to what is held. In a delta the
            // energy stands at the top level, though the record keeps it inside energy_info, and
            // the bonuses are added one by one.
            if (record.contains("save")) {
                held[key] = value;
            } else if (key == "coins") {
                held["coins"] = held["coins"].get<int>() + value.get<int>();
            } else if (key == "energy") {
                held["energy_info"]["energy"] = held["energy_info"]["energy"].get<int>() + value.get<int>();
            } else {
                for (const auto& [bonus, count] : value.items())
                    held["bonuses"][bonus] = held["bonuses"][bonus].get<int>() + count.get<int>();
            }
        }
    }
    return held;
}

TEST_F(Persistence, ASaveThatWaitsCarriesTheIncrementsQueuedAfterItAndTheyGoNoMore) {
    log_in_to_server();
    const Json before = as_json(user);
    // Music is on the line; a coin pack's save waits behind it; then a heart is bought with coins.
    user.music = 0;
    data.save_user_data({"music"});
    user.coins = 1250;
    data.save_user_data({"coins"});
    user.coins -= 250;
    ++user.energy_info.energy;
    int bought = 0;
    data.save_delta({.coins = -250, .energy = 1}, [&] { ++bought; });
    // A second increment of the coins alone is carried whole by the save.
    user.coins += 7;
    data.save_delta({.coins = 7}, [&] { ++bought; });
    EXPECT_EQ(bought, 0);

    Json::array_t sent;
    while (!host.requests.empty()) sent.push_back(answer_server());
    // The coins come to 1250 - 250 + 7 = 1007, and the energy, which the waiting save does not
    // name, keeps its own delta. If the coin increments went out as well, the server would end at
    // 764.
    EXPECT_EQ(Json(sent), Json::parse(R"([{"save": true, "music": 0}, {"save": true, "coins": 1007},
        {"save_delta": true, "energy": 1}])"));
    // Both callbacks still run, though the second delta never became a request and the first lost
    // its coins to the save.
    EXPECT_EQ(bought, 2);
    const Json held = carried_out(sent, before);
    EXPECT_EQ(held["coins"], user.coins);
    EXPECT_EQ(held["energy_info"]["energy"], user.energy_info.energy);
    EXPECT_FALSE(data.owes());
}

TEST_F(Persistence, TheSaveThatReplacesAFailedIncrementCarriesTheNextOneToo) {
    log_in_to_server();
    const Json before = as_json(user);
    user.coins -= 5;
    data.save_delta({.coins = -5});
    host.take_request().on_done({.error = "no route"});
    Json::array_t sent;
    // The retry waits behind a question, and another increment of the coins comes meanwhile.
    data.server_request({{"get_rating", true}});
    // The pause of 2 seconds ends while the question is still unanswered, so the owed coins join
    // the queue instead of going out.
    wait(2s);
    user.coins += 30;
    data.save_delta({.coins = 30});
    host.take_request().on_done({.ok = true, .body = "{}"});
    while (!host.requests.empty()) sent.push_back(answer_server());
    // The coins are 525 - 5 + 30 = 550. The save reads them when it goes, so the increment of 30
    // must not follow it as a delta.
    EXPECT_EQ(Json(sent), Json::parse(R"([{"save": true, "coins": 550}])"));
    EXPECT_EQ(carried_out(sent, before)["coins"], user.coins);
    EXPECT_FALSE(data.owes());
}

TEST_F(Persistence, WhatTheServerNeverTookGoesWithTheNextGameWhereTheServerHasNotChangedIt) {
    // Each turn is a game with a data manager of its own over the same game_data and host store,
    // which is how one game's debts reach the next. The pointer is set back at the end, before the
    // local manager is destroyed.
    const auto play = [this](const Json& server_record, const std::function<void(DataManager&)>& turn) {
        DataManager game{game_data};
        game_data.data_manager = &game;
        game_data.server_secret = "secret";
        game_data.loading_params = {.net_id = "fb", .user_id = "7", .php_url = "https://game.test/"};
        game.load_user_data([] {});
        answer_server({{"user_data", server_record}});
        turn(game);
        game_data.data_manager = &data;
    };
    const Json first = Json::parse(R"({"coins": 600, "music": 1, "levels_passed": {"vantrel": []}})");
    play(first, [this](DataManager& game) {
        user.levels_passed["vantrel"].push_back({.stars = 3, .score = 900});
        game.save_user_data({"levels_passed"});
        user.coins += 40;
        game.save_delta({.coins = 40});
        user.music = 0;
        game.save_user_data({"music"});
        host.take_request().on_done({.error = "no route"});
        // The game ends with the coins and the music on their way, and the level owed.
    });
    host.requests.clear();

    // Meanwhile the server took a payment: its coins are not the ones that the last game saw.
    Json server = first;
    server["coins"] = 900;
    // The last game loaded 600 coins and the server now has 900, so the local 640 is given up. The
    // music and the levels are as that game found them, so its changes to them are put back and
    // sent.
    play(server, [this](DataManager& game) {
        EXPECT_EQ(user.levels_passed["vantrel"].size(), 1U);
        EXPECT_EQ(user.music, 0);
        EXPECT_EQ(user.coins, 900);
        EXPECT_TRUE(host.traced("the server's stands"));
        EXPECT_EQ(answer_server(), Json::parse(R"({"save": true, "levels_passed": {"vantrel": [{"stars": 3,
            "score": 900}]}, "music": 0})"));
        EXPECT_FALSE(game.owes());
    });
    // Once sent, it is not sent again.
    host.requests.clear();
    // The server's record is still the one without the changes, so a debt that had been kept would
    // show up as a request here.
    play(server, [this](DataManager&) { EXPECT_TRUE(host.requests.empty()); });
}

TEST_F(Persistence, OnlyAGrantOfEnergyHoldsBackTheSaveOfTheEnergy) {
    log_in_to_server();
    // The errand sends a single question and reports success if an answer came; a null answer
    // stands for failure.
    const auto errand = [](bool, const DataManager::Send& send, std::function<void(bool)> on_end) {
        send({{"receive_gift", true}}, [on_end](const Json* answer) { on_end(answer != nullptr); });
    };
    data.owe(DataManager::Errand::receive_gift, errand);
    host.take_request().on_done({.error = "no route"});
    ++user.energy_info.energy;
    data.save_delta({.energy = 1});
    host.take_request().on_done({.error = "no route"});
    data.leave();
    Json::array_t sent;
    while (!host.requests.empty()) sent.push_back(answer_server());
    // The gift is still owed, yet the energy of 15 + 1 goes as a save when the player leaves.
    // Contains leaves room for other requests beside it.
    EXPECT_THAT(sent, testing::Contains(Json::parse(R"({"save": true, "energy_info": {"energy": 16,
        "timestamp": 0, "timeout": 0}})")));
}

TEST_F(Persistence, AnyJsonButARefusalConfirmsASave) {
    log_in_to_server();
    // A refusal is "success" with the value false. The number 0 is not that, and neither is an
    // answer without the key.
    for (const char* answer : {"true", "[]", "{}", R"({"success": true})", R"({"success": 0})"}) {
        data.save_delta({.coins = 1});
        host.take_request().on_done({.ok = true, .body = answer});
        EXPECT_FALSE(data.owes()) << answer;
    }
}

TEST_F(Persistence, AnAnswerWithoutAUsableRecordLoadsNothing) {
    for (const std::string& answer : Names{"", "<html>", "{}", R"({"user_data": []})",
                                           R"({"user_data": {"coins": "x"}})", std::string(9999, '[')}) {
        EXPECT_FALSE(log_in_with(answer)) << answer;
    }
    EXPECT_FALSE(data.loaded());
    // These are the session key and the server secret that log_in_with sets, and no bad answer may
    // bring either into the trace.
    EXPECT_FALSE(host.traced("private") || host.traced("secret"));
}

TEST_F(Persistence, PlatformDataReplacesSoundSettingsOnly) {
    ASSERT_TRUE(log_in_with(R"({"user_data": {"coins": 9}, "platform_data": {"coins_invite": 40, "score_item": "ten",
        "user_data": {"coins": 1}, "loading_params": {"user_id": "8"}, "location_id": "x", "embedded_content": false}})"));
    // A good setting is taken, and one of the wrong type is traced and keeps its old 10. The
    // player's record, the log-in parameters, the location and embedded_content are not the
    // platform's to change, so their values stand.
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
    // The failure callback must run although no request was ever made, or the caller would wait
    // for an answer that cannot come.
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
    // The reported level_id is the number of levels passed, here 7.
    user.levels_passed["vantrel"].resize(7);
    for (int shown = 0; shown < 10; ++shown) utils.update_stack(std::to_string(shown));
    utils.flash_error("oops");
    // The coins and the energy are those of a new player, 525 and 15, and info2 lists the
    // update_stack entries with the newest first.
    EXPECT_EQ(Json::parse(host.take_request("stats").field("data")),
              Json::parse(R"({"type": "flash_error", "user_id": "7",
        "net_id": "fb", "location_id": "vantrel", "level_id": 7, "energy": 15, "coins": 525, "info1": "oops",
        "info2": "9,8,7,6,5,4,3,2,1,0", "price": 0})"));
}

}  // namespace
}  // namespace vantrel::test
