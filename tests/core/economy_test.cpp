/*
 * Checks the rules for energy, coins, bonuses and gifts through calls on utils, then compares the
 * user's fields, the stored record or the request sent. Tests that log in locally read the outcome
 * from the record. Those that set api.social play the server by hand: requests queue in host, and
 * answer_server answers one and returns the data it carried, so the order of those calls is itself
 * checked. The wall clock is set directly, whereas wait lets retries come due.
 */
#include "support/services_test.h"

namespace vantrel::test {
namespace {

struct EconomyRules : ServicesTest {
    void set_time(int seconds) { host.wall_clock = std::chrono::seconds(seconds); }

    // Empty until the first answer, which shows that none came; later answers overwrite it, and
    // nothing clears it between calls.
    std::optional<Result> result;
    OnResult keep = [this](const Result& answer) { result = answer; };
};

// The bar is full at 5 and a step takes 900 seconds. With 2 units at 1000, the time 3000 is 2000
// seconds on: two steps give 4 units, the clock moves to 2800, and 700 seconds of the third step
// remain.
TEST_F(EconomyRules, EnergyRefillsOneUnitPerFullStepAndCarriesTheRemainder) {
    log_in_locally();
    // At 1900 a whole step has passed and the timeout is 0, yet the unit comes only at 1901. A
    // count above the cap is left alone, and a clock set back to 500 starts a full wait from
    // there.
    const struct {
        int energy, now, want_energy, want_timestamp, want_timeout;
    } cases[] = {
        {4, 1900, 4, 1000, 0},   {4, 1901, 5, 1901, 0},       {2, 3000, 4, 2800, 700},
        {15, 9000, 15, 9000, 0}, {0, 900'000, 5, 900'000, 0}, {3, 500, 3, 500, 900},
    };
    for (const auto& row : cases) {
        user.energy_info = {.energy = row.energy, .timestamp = 1000};
        set_time(row.now);
        utils.update_energy({});
        const Json want{{"energy", row.want_energy}, {"timestamp", row.want_timestamp}, {"timeout", row.want_timeout}};
        EXPECT_EQ(stored_record()["energy_info"], want) << "at " << row.now;
    }
}

TEST_F(EconomyRules, TheRefillClockStartsWhenAFullBarIsBroken) {
    log_in_locally();
    // The start at 100 spends the surplus unit and leaves a full bar, so the refill clock begins
    // with the second start, at 200. The last comes at 700, short of a 900-second step, and finds
    // nothing left.
    user.energy_info = {.energy = 6};
    for (int start = 1; start <= 7; ++start) {
        set_time(start * 100);
        utils.level_start(0, keep);
        EXPECT_EQ(result->success, start <= 6);
    }
    EXPECT_EQ(user.energy_info.energy, 0);
    EXPECT_EQ(user.energy_info.timestamp, 200);
}

TEST_F(EconomyRules, UnlimitedEnergyLastsItsHoursAndIsSavedAsPaid) {
    log_in_locally();
    set_time(0);
    utils.update_payment({"quillmarsh_unlimit"}, keep);
    EXPECT_EQ(stored_record()["payable"], true);
    // The purchase covers 24 hours from second 0. At 86,399 a start is still free and 15 stays;
    // 86,400 is already outside, so the start leaves 14.
    for (const auto& [now, want_energy] : {std::pair{86'399, 15}, {86'400, 14}}) {
        set_time(now);
        utils.update_energy({});
        utils.level_start(0, keep);
        EXPECT_EQ(user.energy_info.energy, want_energy);
    }
}

TEST_F(EconomyRules, TheBestStarsAndTheBestScoreAreKeptApart) {
    log_in_locally();
    utils.level_finished(0, 3, 700, keep);
    utils.level_finished(0, 2, 900, keep);
    EXPECT_EQ(stored_record()["levels_passed"]["vantrel"], Json::parse(R"([{"stars": 3, "score": 900}])"));
}

TEST_F(EconomyRules, CoinsBuyWhatTheyJustCover) {
    log_in_locally();
    // The hint pack costs 200 and the unlock takes exactly the 500 left, so a balance equal to the
    // price is enough.
    user.coins = 700;
    utils.buy_bonus_pack({"hint", 0}, keep);
    EXPECT_EQ(result->delta_coins, -200);
    utils.buy_bonus_pack({"unlock_level", 0, 9}, keep);
    EXPECT_EQ(stored_record()["unlocked_levels"], Json::parse(R"({"vantrel": {"9": true}})"));
    utils.buy_energy(game_data.energy_items[0], keep);
    EXPECT_FALSE(result->success);
    EXPECT_EQ(stored_record()["coins"], 0);
    EXPECT_EQ(stored_record()["bonuses"]["hint"], 8);
}

TEST_F(EconomyRules, EarlyLevelsDrawFromTheirOwnPrizes) {
    // One prize in each list makes the draw certain, so the type tells which list was used.
    game_data.win_bonus = {.init = {{"energy", 2}}, .normal = {{"coins", 25}}};
    EXPECT_EQ(utils.get_win_bonus(9).type, "energy");
    EXPECT_EQ(utils.get_win_bonus(10).type, "coins");
}

TEST_F(EconomyRules, EachInvitedFriendIsRewardedOnce) {
    log_in_locally();
    game_data.coins_invite = 50;
    utils.update_invited_friends({"a"}, keep);
    // Only b earns the 50: a was rewarded by the call before, and repeats and the empty id are
    // skipped.
    utils.update_invited_friends({"a", "b", "a", "", "b"}, keep);
    EXPECT_EQ(result->bonus, 50);
    utils.update_invited_friends({"b", "b"}, keep);
    EXPECT_FALSE(result->success);
    EXPECT_EQ(stored_record()["coins"], 625);
}

TEST_F(EconomyRules, AGiftCreditsWhatItNamesEvenAboveAFullBar) {
    log_in_locally();
    user.energy_info.energy = 5;
    user.bonuses = {{"hint", 0}, {"torch", 2}};
    // Energy adds 3 to the full 5 and hint goes from 0 to 1, while torch and empty change nothing.
    for (const char* gift : {"energy", "hint", "torch", "empty"}) utils.receive_gift({.user_id = "8", .gift_id = gift});
    EXPECT_EQ(stored_record()["energy_info"]["energy"], 8);
    EXPECT_EQ(stored_record()["bonuses"], (Json{{"hint", 1}, {"torch", 2}}));

    // These are passed over in turn for the user id 0, the gift empty and having no gift.
    user.rating = {{.user_id = "0", .gift_id = "bomb"}, {.user_id = "8", .gift_id = "empty"}, {.user_id = "9"}};
    EXPECT_FALSE(utils.get_send_gift_user());
    user.rating->push_back({.user_id = "10", .gift_id = "freeze"});
    EXPECT_EQ(utils.get_send_gift_user()->user_id, "10");
}

TEST_F(EconomyRules, OnASocialPageTheServerHearsOfEveryGift) {
    api.social = true;
    log_in_to_server();
    utils.send_gift({.user_id = "9", .gift_id = "hint"});
    EXPECT_EQ(answer_server()["send_gift_user"], (Json{{"user_id", "9"}, {"score", 0}, {"gift_id", "hint"}}));
    utils.receive_gift({.user_id = "9", .gift_id = "bomb"});
    EXPECT_EQ(answer_server(), (Json{{"receive_gift", true}}));
    EXPECT_EQ(answer_server()["bonuses"], (Json{{"bomb", 1}}));
}

TEST_F(EconomyRules, TheRatingAsksForEachPlayerOnce) {
    api.social = true;
    log_in_to_server();
    // The player's own id, 7, is appended unless the friends already include it.
    const struct {
        Names friends;
        const char* user_ids;
    } cases[] = {{{"100", "101", "7"}, "100,101,7"}, {{"100", "101", "100"}, "100,101,7"}, {{}, "7"}};
    for (const auto& c : cases) {
        game_data.friends_ids = c.friends;
        utils.get_rating([](const auto&) {});
        EXPECT_EQ(answer_server()["user_ids"], c.user_ids);
    }
}

TEST_F(EconomyRules, OnASocialPageTheServerGrantsAStartAndAFailureEndsTheWait) {
    api.social = true;
    log_in_to_server();
    int waiting = 0;
    int failures = 0;
    utils.on(scope, LOADING, [&] { ++waiting; });
    utils.on(scope, LOADED, [&] { --waiting; });
    // The starts are answered in turn: no connection, then a success whose energy_info is text and
    // so counts as a failure, then a usable grant. Neither failure reaches keep.
    for (int start = 0; start < 3; ++start) utils.level_start(0, keep, [&] { ++failures; });

    host.take_request().on_done({.error = "no route"});
    answer_server({{"success", true}, {"energy_info", "plenty"}});
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(result);
    EXPECT_EQ(answer_server({{"success", true}, {"energy_info", {{"energy", 2}}}}), (Json{{"level_start", true}}));
    EXPECT_TRUE(result->success);
    EXPECT_EQ(user.energy_info.energy, 2);
    EXPECT_EQ(waiting, 0);
}

// After a lost answer the server may or may not have spent the energy, so its count is asked for
// and the difference given back, up to the number of lost starts. With 9 here and 7 there,
// save_delta returns 2.
TEST_F(EconomyRules, LostStartsShareOneRecountThatGivesBackNoMoreThanTheyCanHaveSpent) {
    api.social = true;
    log_in_to_server();
    const auto energy = [](int count) { return Json{{"success", true}, {"energy_info", {{"energy", count}}}}; };
    user.energy_info.energy = 9;
    for (int start = 0; start < 3; ++start) utils.level_start(0, keep);
    for (int start = 0; start < 3; ++start) host.take_request().on_done({.error = "no route"});
    // The server carried two of them out.
    EXPECT_EQ(answer_server(energy(7)), (Json{{"update_energy", true}, {"buy_unlimit", false}}));
    EXPECT_EQ(answer_server(), Json::parse(R"({"save_delta": true, "energy": 2})"));
    EXPECT_EQ(user.energy_info.energy, 9);
    EXPECT_TRUE(host.requests.empty());

    // A start is lost and its recount with it; the next start is granted before the recount is answered.
    utils.level_start(0, keep);
    host.take_request().on_done({.error = "no route"});
    host.take_request().on_done({.error = "no route"});
    utils.level_start(0, keep);
    // The server went from 9 to 8 for the lost start and to 7 for this one. Only the lost one is
    // given back, so the player ends at 8.
    answer_server(energy(7));
    EXPECT_TRUE(result->success);
    wait(2s);
    answer_server(energy(7));
    EXPECT_EQ(answer_server(), Json::parse(R"({"save_delta": true, "energy": 1})"));
    EXPECT_EQ(user.energy_info.energy, 8);
}

TEST_F(EconomyRules, WhileAHeartIsOwedThePlayersCountAndClockStandAndOnlyTheServersUnlimitedEnergyIsTaken) {
    api.social = true;
    log_in_to_server();
    user.coins = 600;
    user.energy_info = {.energy = 2, .timestamp = 100};
    utils.buy_energy({.amount = 1, .price = 250, .currency = "coins"}, keep);
    // The refused save leaves the server without the bought heart, while the player keeps it and
    // has paid: 600 - 250 = 350 coins.
    host.take_request("server_request.php").on_done({.ok = true, .body = R"({"success": false})"});
    EXPECT_EQ(user.energy_info.energy, 3);

    const auto start = [&](const Json& energy_info) {
        utils.level_start(0, keep);
        answer_server({{"success", true}, {"energy_info", energy_info}});
        return std::pair(user.energy_info.energy, user.energy_info.timestamp);
    };
    const Json unlimit = {{"timestamp", 50}, {"duration", 24}, {"timeout", 900}};
    // The server lacks the heart, and has counted a refill from a clock of its own.
    EXPECT_EQ(start({{"energy", 3}, {"timestamp", 700}, {"unlimit", unlimit}}), std::pair(3, std::int64_t{100}));
    EXPECT_TRUE(user.energy_info.unlimited());
    // Without unlimit in the answer the unlimited energy ends, and this start costs one of the 3.
    EXPECT_EQ(start({{"energy", 2}, {"timestamp", 700}}), std::pair(2, std::int64_t{100}));
    EXPECT_FALSE(user.energy_info.unlimit);

    wait(2s);
    const Json save = answer_server();
    // A key that the save lacks fails this test alone.
    const auto sent = [&save](const char* path) { return save.value(Json::json_pointer(path), Json()); };
    EXPECT_EQ(sent("/energy_info/energy"), 2);
    EXPECT_EQ(sent("/energy_info/timestamp"), 100);
    EXPECT_EQ(sent("/coins"), 350);
    // Once the server has the count, its answers stand again.
    utils.update_energy({});
    answer_server({{"success", true}, {"energy_info", {{"energy", 4}, {"timestamp", 900}}}});
    EXPECT_EQ(user.energy_info.energy, 4);
}

// A purchase whose answer fails may still have been carried out, so it is not simply repeated. A
// question with buy_unlimit false goes first, and only an answer without unlimit leads to a second
// purchase.
TEST_F(EconomyRules, UnlimitedEnergyPaidForIsAskedOfTheServerUntilItIsGrantedAndNeverTwice) {
    api.social = true;
    const Json granted = {{"success", true},
                          {"energy_info", {{"energy", 3}, {"unlimit", {{"timestamp", 50}, {"duration", 24}}}}}};
    const Json none = {{"success", true}, {"energy_info", {{"energy", 3}}}};
    const Json buy = {{"update_energy", true}, {"buy_unlimit", true}};
    const Json ask = {{"update_energy", true}, {"buy_unlimit", false}};
    // What the server says to the first grant and then to the question that follows; whether it is asked again.
    const struct {
        HttpResult first;
        Json asked;
        bool buys_again;
    } cases[] = {
        {{.error = "no route"}, none, true},
        {{.ok = true, .body = "<html>"}, granted, false},
        {{.ok = true, .body = R"({"success": false})"}, none, true},
        {{.ok = true, .body = R"({"success": true, "energy_info": 5})"}, granted, false},
    };
    log_in_to_server();
    for (const auto& c : cases) {
        user.energy_info = {.energy = 3};
        int refreshed = 0;
        utils.on(scope, UPDATE_ENERGY, [&] { ++refreshed; });
        utils.update_payment({"quillmarsh_unlimit"}, keep);
        EXPECT_EQ(Json::parse(host.requests.front().field("data")), buy);
        host.take_request().on_done(c.first);
        EXPECT_FALSE(user.energy_info.unlimit);
        wait(2s);
        EXPECT_EQ(answer_server(c.asked), ask);
        if (c.buys_again) {
            EXPECT_EQ(answer_server(granted), buy);
        }
        EXPECT_EQ(user.energy_info.unlimit->duration, 24);
        EXPECT_EQ(refreshed, 1);
        wait(1h);
        EXPECT_TRUE(host.requests.empty()) << c.first.body;
        // The listener refers to refreshed, which dies with this round; left in place, it would
        // write to a dead variable in the next.
        scope.clear();
    }
}

}  // namespace
}  // namespace vantrel::test
