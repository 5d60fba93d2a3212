/*
 * Tests the map screen as a whole: what stops a level from starting, how energy is spent and
 * refilled, and which windows a visit brings. A test shapes `user` and `game_data`, opens the map,
 * and reads the `windows` and `started` that the fixture gathers. Map tests run without the
 * server, while SocialMap logs in to one and plays its answers by hand, so there a request stays
 * open until the test replies. Both lists grow over the whole test, which is why later checks
 * repeat the earlier entries.
 */
#include "screens/map_test.h"

namespace vantrel::test {
namespace {

using ::testing::ElementsAre;

using Map = MapTest;

// Logs in after the MapTest constructor has run and before the body of each test.
class SocialMap : public MapTest {
    void SetUp() override { log_in_to_server(); }
};

TEST_F(Map, RefusesALevelForItsFirstObstacleAndSpendsNothing) {
    level(1).required_stars = 3;
    level(1).required_achievements = 1;
    open_map(1);
    // Level 2 lies beyond the one the player has reached, which gives the first window in the list
    // below.
    map->replay_level(2);
    tap("button_play");
    EXPECT_EQ(text_of("requirement_txt"), "Needs 1 achievement");

    user.achievements.shown["1"] = true;
    // The flag alone changes nothing on the screen; this call tells the map of it, and the stars
    // are the next obstacle.
    map->achievement_shown();
    tap("button_play");
    EXPECT_EQ(text_of("requirement_txt"), "Needs 3 stars");
    EXPECT_EQ(text_of("currently_txt"), "You have 2");
    EXPECT_EQ(user.energy_info.energy, 5);

    // Unlocking lifts the star requirement, so that the lack of energy can show.
    map->unlock_level(1);
    user.energy_info.energy = 0;
    // Counted from now, so no heart has had time to refill.
    user.energy_info.timestamp = host.wall_clock / 1s;
    tap("button_play");
    tap("button_options");
    EXPECT_EQ(windows, (Names{"level_inavailable", "no_achievements", "no_stars", "no_energy", "options"}));
}

TEST_F(Map, ALevelBoughtOpenStaysOpen) {
    level(0).required_stars = 3;
    ensure(user.unlocked_levels)["vantrel"]["0"] = true;
    open_map();
    EXPECT_FALSE(find("requirement_txt"));
}

TEST_F(Map, ATileThatAShorterTableLacksCostsNothing) {
    open_map(3);
    // Levels 0 and 1 remain while the row rests on 3. Both the redraw and the start must cope with
    // a tile that has no record.
    game_data.levels["vantrel"].resize(2);
    map->update_language();
    tap("button_play");
    EXPECT_EQ(windows, Names{"level_inavailable"});
    EXPECT_EQ(user.energy_info.energy, 5);
}

TEST_F(Map, AStandaloneStartFindsTheEnergyThatHasRefilledUnseen) {
    game_data.standalone.active = true;
    open_map();
    // A heart takes 900 s, so after 1000 s one is due, though the map was not told of it.
    user.energy_info = {.energy = 0, .timestamp = host.wall_clock / 1s - 1000};
    tap("button_play");
    // Long enough for the heart to fly to the button, which takes up to 1.85 s before the level
    // starts.
    wait(2s);
    EXPECT_EQ(started, std::vector{0});
}

TEST_F(Map, NothingElseStartsOrOpensUntilTheNextVisit) {
    user.receive_gift = RatingEntry{.user_id = "8"};
    // So short a time makes the offer due at once, and it competes with the gift for the same
    // visit.
    game_data.time_limited_offer.time_average = 0.02;
    open_map();
    tap("button_play");
    wait(1750ms);
    EXPECT_TRUE(started.empty()) << "the heart is still flying";
    wait(100ms);
    // After a start the map is deaf, even to the options, until show_map() is called again.
    for (const char* button : {"button_play", "button_options"}) tap(button);
    tap(middle);
    wait(3s);
    EXPECT_EQ(started, std::vector{0});
    EXPECT_EQ(user.energy_info.energy, 4);
    EXPECT_EQ(windows, Names{});

    map->show_map({});
    wait(850ms);
    // One window a visit, and the gift goes before the offer.
    EXPECT_EQ(windows, Names{"receive_gift"});
    user.receive_gift.reset();
    map->show_map({});
    wait(850ms);
    EXPECT_EQ(windows, (Names{"receive_gift", "super_deal"}));
}

TEST_F(SocialMap, AsksTheServerOnceAndTakesInputAgainWhenThatFails) {
    open_map();
    api.social = true;
    while (!host.requests.empty()) answer_server();
    tap("button_play");
    // The second tap must not send a second request, nor may it start anything later.
    tap("button_play");
    host.take_request("server_request.php").on_done({.ok = false});
    // Only the count of the hearts is asked for, in case the failed start spent one on the server.
    const auto recount = host.take_request("server_request.php");
    EXPECT_TRUE(Json::parse(recount.field("data")).contains("update_energy"));
    // The recount fails as well and is not repeated, and the map must still take input again.
    recount.on_done({.ok = false});
    EXPECT_TRUE(host.requests.empty());

    tap(right_tile);
    wait(600ms);
    EXPECT_EQ(title(), "Level 1");
}

TEST_F(SocialMap, SuggestsInvitationsFromTheSixthLevelOnAndOtherwiseAGift) {
    game_data.show_invite_frequency = game_data.show_gift_frequency = 1;
    game_data.invitable_friends = {"40"};
    open_map(5);
    api.social = true;
    user.rating = {{.user_id = "8", .score = 10, .gift_id = "hint"}};
    for (int visit = 0; visit < 2; ++visit) {
        map->show_map({});
        wait(850ms);
        // Five levels are passed at the first visit, which suggests a gift, and six at the second,
        // which suggests invitations.
        user.levels_passed["vantrel"].emplace_back();
    }
    EXPECT_EQ(windows, (Names{"send_gift", "invite_friends"}));
}

TEST_F(Map, ALevelCanBeReplayedFromInsideItAndRetriedWhenItNeverCame) {
    // Without energy no heart flies, so each start comes at once and no wait is needed.
    game_data.energy_data.available = false;
    open_map();
    tap(middle);
    map->replay_level(0);
    map->show_map({.no_music = true});
    tap(middle);
    EXPECT_EQ(started, (std::vector{0, 0, 0}));
}

TEST_F(Map, MakesWayForAStoryAndThenComesToRest) {
    open_map(0, {.history_id = 0});
    // While the story is told the play button waits outside the stage; display_smooth() brings the
    // controls in.
    EXPECT_FALSE(Stage::area.contains(find("button_play")->position()));
    EXPECT_FALSE(find("user_achievements"));
    map->display_smooth();
    wait(2100ms);
    EXPECT_EQ(find("items_holder")->alpha(), 1);
    tap("user_achievements");
    EXPECT_EQ(windows, Names{"user_achievements"});
    wait(100ms);
    // Nothing may be left running once the map is at rest. An empty result means no timer at all
    // and counts as an hour away.
    EXPECT_GT(runtime.next_due().value_or(1h), runtime.now() + 1min);
}

TEST_F(Map, ShowsEachStateOfEnergy) {
    open_map();
    const struct {
        EnergyInfo energy;
        int frame;
        std::string panel;
    } cases[] = {
        {{.energy = 5}, 6, ""},
        {{.energy = 7}, 6, "Total energy: 7"},
        {{.energy = 3, .timeout = 899}, 4, "Next heart in 14:59"},
        {{.energy = 0, .unlimit = {{.timeout = 86'399}}}, 7, "Unlimited for 23:59:59"},
    };
    for (const auto& [energy, frame, panel] : cases) {
        user.energy_info = energy;
        map->update_energy();
        EXPECT_EQ(find("user_energy")->frame(), frame);
        // An empty `panel` in the table stands for no panel on the screen.
        EXPECT_EQ(find("info_txt") ? text_of("info_txt") : "", panel);
    }
}

TEST_F(Map, UnlimitedEnergyStartsAtOnceAndStillCountsTheStart) {
    open_map();
    user.energy_info.unlimit = EnergyInfo::Unlimit{.timeout = 3600};
    map->update_energy();
    Names order;
    map->on(scope, SHOW_SCENE, [&](const SceneParams&) { order.push_back("scene"); });
    map->on(scope, UPDATE_ENERGY, [&] { order.push_back("UPDATE_ENERGY"); });
    map->on(scope, UPDATE_ACHIEVEMENT, [&](const AchievementUpdate& update) { order.push_back(update.kind); });
    tap("button_play");
    // The scene comes first and the achievement after it. UPDATE_ENERGY must be missing, since no
    // heart was spent.
    EXPECT_EQ(order, (Names{"scene", "energy"}));
    EXPECT_FALSE(find("moving_energy"));
    EXPECT_EQ(started, std::vector{0});
}

TEST_F(Map, TheRefillGoesOnFromACountdownOfZero) {
    open_map();
    // The last heart dates from 900 s ago, the full time of a refill, so the next tick grants one
    // even though the countdown already stands at zero.
    user.energy_info = {.energy = 3, .timestamp = host.wall_clock / 1s - 900, .timeout = 0};
    map->update_energy();
    wait(1100ms);
    EXPECT_EQ(user.energy_info.energy, 4);
    EXPECT_EQ(find("user_energy")->frame(), 5);
}

TEST_F(SocialMap, AServerThatGivesNothingIsAskedLessAndLessOften) {
    open_map();
    api.social = true;
    // The times, in seconds, at which refills were asked for.
    const auto answer_refills = [this](int energy, Duration time) {
        std::vector<double> asked;
        for (const Duration end = runtime.now() + time; runtime.now() < end; wait(100ms)) {
            while (!host.requests.empty()) {
                const TestHost::Request request = host.take_request("server_request.php");
                Json answer = Json::object();
                if (Json::parse(request.field("data")).contains("update_energy")) {
                    answer = {{"success", true}, {"energy_info", {{"energy", energy}, {"timeout", 0}}}};
                    asked.push_back(std::chrono::duration<double>(runtime.now()).count());
                }
                request.on_done({.ok = true, .body = answer.dump()});
            }
        }
        return asked;
    };
    const auto gaps = [](const std::vector<double>& times) {
        std::vector<double> gaps;
        // Rounded, because a request is noticed up to one step of 100 ms late.
        for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(std::round(times[i] - times[i - 1]));
        return gaps;
    };
    user.energy_info = {.energy = 3, .timeout = 0};
    map->update_energy();
    // The pause doubles after each answer without a new heart and stops at 900 s instead of 1024.
    // These gaps add up to 1922 s, and the next request would fall beyond the 2400 s played.
    EXPECT_THAT(gaps(answer_refills(3, 40min)), ElementsAre(2, 4, 8, 16, 32, 64, 128, 256, 512, 900));
    EXPECT_EQ(text_of("energy_panel.info_txt"), "Next heart in 00:00");

    // A heart starts over.
    for (int turn = 0; turn < 10'000 && host.requests.empty(); ++turn) wait(100ms);
    // Going from 3 to 4 hearts sets the pause back to 1 s. The next answer says 4 again, which
    // gives nothing, so 2 s follow.
    EXPECT_THAT(gaps(answer_refills(4, 5s)), ElementsAre(1, 2));
}

TEST_F(SocialMap, ARefillThatFailsIsAskedForAgainLaterAndLater) {
    api.social = true;
    user.energy_info = {.energy = 0, .timeout = 0};
    // Four ways to fail: no connection, a refusal, a body that is not JSON, and energy of the
    // wrong kind. Each must lengthen the pause and leave the countdown at zero.
    const HttpResult failures[] = {{.error = "no route"},
                                   {.ok = true, .body = R"({"success": false})"},
                                   {.ok = true, .body = "<html>"},
                                   {.ok = true, .body = R"({"success": true, "energy_info": "full"})"}};
    open_map();
    std::vector<double> asked;
    for (const HttpResult& failure : failures) {
        for (int turn = 0; turn < 1000 && host.requests.empty(); ++turn) wait(100ms);
        asked.push_back(std::chrono::duration<double>(runtime.now()).count());
        const TestHost::Request request = host.take_request("server_request.php");
        EXPECT_TRUE(Json::parse(request.field("data")).contains("update_energy"));
        request.on_done(failure);
        EXPECT_EQ(text_of("energy_panel.info_txt"), "Next heart in 00:00");
    }
    // Turns times into gaps in place. It must go upwards, since each step still needs the
    // untouched time at i: 1, 3, 7, 15 become 2, 4, 8, and the leftover 15 is dropped.
    for (std::size_t i = 1; i < asked.size(); ++i) asked[i - 1] = std::round(asked[i] - asked[i - 1]);
    asked.pop_back();
    EXPECT_THAT(asked, ElementsAre(2, 4, 8));

    for (int turn = 0; turn < 1000 && host.requests.empty(); ++turn) wait(100ms);
    answer_server({{"success", true}, {"energy_info", {{"energy", 1}, {"timeout", 600}}}});
    // One heart gives frame 2, and the 600 s from the server show as ten minutes.
    EXPECT_EQ(find("user_energy")->frame(), 2);
    EXPECT_EQ(text_of("energy_panel.info_txt"), "Next heart in 10:00");
}

TEST_F(Map, AnOfferWithoutTimesNeverComes) {
    // The offer is marked available but has no times, and that must not open it at once.
    game_data.time_limited_offer = {.available = true};
    open_map();
    wait(1s);
    EXPECT_EQ(windows, Names{});
}

TEST_F(Map, AnOfferRunsItsTimeAndComesRoundAgain) {
    game_data.time_limited_offer.time_average = 1;
    open_map();
    Duration timeout{};
    map->on(scope, SHOW_SUPER_DEAL, [&](const WindowParams& params) { timeout = params.timeout; });
    wait(1min);
    // The offer runs for three minutes, one of which has passed.
    EXPECT_EQ(text_of("time_txt"), "2:00");
    wait(30s);
    tap("time_limited_offer");
    // The window gets the time left at the tap: 180 s less 90.
    EXPECT_EQ(timeout, 90s);
    wait(92s);
    EXPECT_FALSE(find("time_limited_offer"));
    wait(58s);
    // After 240 s there are three windows: the one the offer opened itself, the one from the tap,
    // and the one of the next round.
    EXPECT_EQ(windows.size(), 3u);
}

}  // namespace
}  // namespace vantrel::test
