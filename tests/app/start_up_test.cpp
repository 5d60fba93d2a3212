/*
 * Launches the game under different configurations, saved records and download states, and checks
 * the state it settles in. Calling start() with a record begins from that record, while start()
 * without one relaunches from what the previous run left in the store, which is how the tests see
 * what was really kept. Log-in, focus and mute are driven through events of the runtime and the
 * platform adapter, and the results are read from the test host and the player's data. Several
 * tests depend on the order of such events.
 */
#include "config/records_json.h"
#include "core/game_utils.h"
#include "platform_api/platform_api.h"
#include "support/game_test.h"

namespace vantrel::test {
namespace {

struct StartUp : GameTest {
    /// What an adapter does when its network has logged a player in.
    void log_in_as(const std::string& user_id) {
        game_data().server_secret = "secret";
        game_data().loading_params = {.net_id = "fb", .user_id = user_id, .php_url = "https://game.test/"};
        game_data().platformApi->send(LOGIN_COMPLETE);
    }
};

TEST_F(StartUp, TheButtonsComeWhenTheDownloadIsDone) {
    runtime.download = {.loaded = 429, .total = 1000};
    launch();
    // 429 of 1000 is 42.9 percent, and the text rounds down, so 100% cannot appear before the
    // download is done.
    EXPECT_EQ(text_of("preloader_mc.percents_txt"), "42%");
    EXPECT_FALSE(find("button_skip_login"));
    runtime.download.loaded = 1000;
    wait(50ms);
    tap("button_login_fb");
    EXPECT_EQ(state().screen, "MAP");
    EXPECT_TRUE(state().story) << "a new player gets the opening story";
}

TEST_F(StartUp, AnOrderlyExitKeepsWhatWasNotSavedYet) {
    options.embedded_content = false;
    start(passed(1));
    EXPECT_FALSE(state().story);
    // Changed in memory alone, with no call that saves; the relaunch below finds it because the
    // exit wrote it.
    user().torch_hint = true;
    start();
    EXPECT_EQ(user().torch_hint, true);
    EXPECT_EQ(game_data().passed_count(), 1);
}

TEST_F(StartUp, AFullPurseDoesNotOverflowIntoADamagedRecord) {
    start({{"coins", largest_count}});
    // One more coin would pass the largest count a record may hold, so the purse has to stay at
    // the limit for the next start to read it back.
    game_data().utils->find_coin();
    start();
    EXPECT_EQ(user().coins, largest_count);
}

TEST_F(StartUp, ALanguageThatIsNotOfferedGivesWayToTheFirstThatIs) {
    options.config_override = R"({"langs": ["de", "fr"]})";
    Json record = passed(1);
    record["lang"] = "es";
    start(record);
    EXPECT_FALSE(host.traced("missing phrase"));
    EXPECT_EQ(text_of("button_play.txt"), "Spielen");
    // The fallback affects what is shown and leaves the player's choice in the record.
    EXPECT_EQ(stored_record()["lang"], "es");
}

TEST_F(StartUp, ALateLogInCannotTakeOverTheRunningGame) {
    launch();
    log_in_as("7");
    const TestHost::Request init = host.take_request();
    game_data().platformApi->skip_login();
    // The server's answer arrives after the player has gone on without logging in, so its 9 coins
    // must not be adopted.
    init.on_done({.ok = true, .body = R"({"user_data": {"coins": 9}})"});
    log_in_as("8");
    game_data().utils->find_coin();
    // log_in_as writes its id straight into loading_params, so finding "0" here means that the
    // running game has put its own id back.
    EXPECT_EQ(game_data().loading_params.user_id, "0");
    // The 525 coins of the local player and the one just found; the late answer would have led to
    // 10.
    EXPECT_EQ(stored_record()["coins"], 526);
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(StartUp, OnlyAStandaloneGameRestoresFullScreen) {
    start({{"full_screen", true}});
    EXPECT_FALSE(user().full_screen);
    options.config_override = R"({"standalone": {"active": true}})";
    start({{"full_screen", true}});
    EXPECT_EQ(host.full_screen_wanted, true);
}

TEST_F(StartUp, ABadOverrideStopsTheStartAndNamesItsKey) {
    options.config_override = R"({"energy_data": {"max": "five"}})";
    EXPECT_THAT([&] { launch(); }, testing::ThrowsMessage<RecordError>(testing::HasSubstr("energy_data.max")));
    // The fault surfaces before anything is written to the store.
    EXPECT_TRUE(host.store.values.empty());
}

TEST_F(StartUp, EachBannerShowsOnceWhenItsLevelIsReachedAndNeverToAPayingPlayer) {
    options.config_override = R"({"ads": {"banner": {
        "top_banner": {"available": true, "location_id": "vantrel", "level_id": 2},
        "bottom_banner": {"available": true, "location_id": "vantrel", "level_id": 1}}}})";
    start(passed(1));
    EXPECT_EQ(user().bottom_banner, true);
    EXPECT_FALSE(user().top_banner.has_value());

    user().levels_passed["vantrel"].resize(2);
    // Set to false rather than removed: the record still holds the key, and that alone marks the
    // banner as shown.
    user().bottom_banner = false;
    game_data().utils->send(SHOW_TOP_BOTTOM_BANNER);
    EXPECT_EQ(user().top_banner, true);
    EXPECT_EQ(user().bottom_banner, false) << "a banner whose key the record holds is not shown again";

    Json paying = passed(2);
    paying["payable"] = true;
    start(paying);
    game_data().utils->send(SHOW_TOP_BOTTOM_BANNER);
    // These are optionals, so the test is whether a value is present; even a stored false would
    // fail it.
    EXPECT_FALSE(user().top_banner || user().bottom_banner);
}

TEST_F(StartUp, LosingTheFocusSilencesEverythingAndStopsNothing) {
    start(passed(1));
    runtime.focus_changed.emit(false);
    EXPECT_EQ(host.master_volume, 0);
    wait(10s);
    // Ten seconds without the focus leave the map music looping at volume 0, ready to be heard
    // again without a restart.
    EXPECT_EQ(host.looping(), (std::vector<std::string>{"vantrel_map"}));
    runtime.focus_changed.emit(true);
    EXPECT_EQ(host.master_volume, 1);
}

TEST_F(StartUp, ThePagesMuteAndTheFocusEachEndOnlyTheirOwnSilence) {
    start(passed(1));
    PlatformApi& adapter = *game_data().platformApi;
    const auto focus = [&](bool on) { return [&, on] { runtime.focus_changed.emit(on); }; };
    const auto adapter_sends = [&](const EventType<>& type) { return [&] { adapter.send(type); }; };
    // The rows form one sequence, each starting from the state the last one left. Two silences are
    // kept apart, the page's mute and the lost focus, and the volume is 1 when neither holds.
    // Window and phone share the second: near the end the phone loses the focus and the window
    // regains it, after which unmuting the page is enough.
    const struct {
        std::string step;
        std::function<void()> happen;
        double volume;
    } steps[] = {
        {"the page mutes", adapter_sends(MUTE), 0},
        {"the window loses the focus", focus(false), 0},
        {"the window regains it", focus(true), 0},
        {"the phone loses the focus", adapter_sends(DEACTIVATE), 0},
        {"the phone regains it", adapter_sends(ACTIVATE), 0},
        {"the window loses the focus again", focus(false), 0},
        {"the page unmutes", adapter_sends(UNMUTE), 0},
        {"the window regains the focus", focus(true), 1},
        {"the page unmutes once more", adapter_sends(UNMUTE), 1},
        {"the phone loses the focus", adapter_sends(DEACTIVATE), 0},
        {"the page mutes", adapter_sends(MUTE), 0},
        {"the window regains the focus", focus(true), 0},
        {"the page unmutes", adapter_sends(UNMUTE), 1},
    };
    for (const auto& [step, happen, volume] : steps) {
        happen();
        EXPECT_EQ(host.master_volume, volume) << "after " << step;
    }
    EXPECT_EQ(host.looping(), (std::vector<std::string>{"vantrel_map"}));
}

TEST_F(StartUp, TheIndicatorShowsOnlyForALongWaitAndUntilTheLastLoadEnds) {
    start(passed(1));
    GameUtils& utils = *game_data().utils;
    const ClipPtr holder = find("loading_holder");
    // LOADING needs no LOADED of its own: two ADD_LOADING are balanced by two LOADED, and the
    // second one empties the holder.
    utils.send(LOADING);
    utils.send(ADD_LOADING);
    utils.send(ADD_LOADING);
    wait(399ms);
    EXPECT_EQ(holder->children().at(0)->alpha(), 0);
    utils.send(LOADED, {.amount = 1});
    // The 400th millisecond makes the indicator visible, although one of the two loads has already
    // ended.
    wait(1ms);
    EXPECT_EQ(holder->children().at(0)->alpha(), 1);
    utils.send(LOADED, {.amount = 1});
    EXPECT_TRUE(holder->children().empty());
}

}  // namespace
}  // namespace vantrel::test
