/*
 * Plays through the level windows: a test opens one by id, lets time pass, taps clips by name,
 * then checks the clips on stage and the events the host has sent. The event list grows until
 * take_sent() empties it, so the place of that call decides what the next comparison sees. Waits
 * count on top of the 550 ms already spent in open(). RewardBoxes adds a fixture with known prizes
 * and an empty purse.
 */
#include "windows/windows_test.h"

namespace vantrel::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LevelWindows = WindowsTest;

TEST_F(LevelWindows, TheResultCountsUpAndFillsTheEarnedStars) {
    open({.window_id = "level_complete", .time_score = 670, .stars = 2});
    wait(1s);
    EXPECT_NEAR(std::stoi(text_of("score_txt")), 350, 10);
    wait(3s);
    EXPECT_EQ(text_of("score_txt"), "670");
    EXPECT_FALSE(find("star2.star_empty"));
    EXPECT_TRUE(find("star3.star_empty"));
    // Two stars give two star_collect sounds, and score and rating follow the count. Emptying the
    // list here leaves the next comparison with the events of leaving.
    EXPECT_THAT(take_sent(), ElementsAre("score_spin", "star_collect", "star_collect", "UPDATE_SCORE", "UPDATE_RATING",
                                         "stop score"));
    tap("button_continue");
    wait(1s);
    EXPECT_THAT(sent, ElementsAre("WINDOW_CLOSED", "stop score", "button_click", "SHOW_SCENE", "UPDATE_LEVEL_ITEMS",
                                  "ADS_SHOW"));
}

TEST_F(LevelWindows, LeavingTheLastLevelDuringTheCountStillRefreshesTheRatingAndEndsTheStory) {
    game_data.levels["vantrel"].resize(3);
    user.levels_passed["vantrel"].resize(3);
    game_data.standalone.active = true;
    SceneParams map;
    windows.on(scope, SHOW_SCENE, [&](const SceneParams& params) { map = params; });

    open({.window_id = "level_complete", .level_id = 2, .stars = 1, .show_bonus = true});
    // Just 550 ms have passed, so the count is cut short: no UPDATE_SCORE follows, yet
    // UPDATE_RATING must still come.
    tap("button_close");
    wait(5s);
    EXPECT_THAT(sent, ElementsAre("score_spin", "WINDOW_CLOSED", "stop score", "button_click", "SHOW_SCENE",
                                  "UPDATE_LEVEL_ITEMS", "UPDATE_RATING", "ADS_SHOW"));
    EXPECT_EQ(map.history_id, 4);
    EXPECT_TRUE(map.last_scene && map.scroll);
}

TEST_F(LevelWindows, LeavingDuringTheCountForTheBoxesReportsNoScoreButStillTheThreeStars) {
    open({.window_id = "level_complete", .time_score = 900, .stars = 3, .show_bonus = true});
    wait(500ms);
    tap("button_continue");
    EXPECT_THAT(take_sent(), ElementsAre("score_spin", "star_collect", "WINDOW_CLOSED", "stop score", "button_click",
                                         "open level_bonus"));
    windows.clean_windows();
    wait(5s);
    // An UPDATE_SCORE here would mean that the abandoned count had run on.
    EXPECT_THAT(sent, ElementsAre("UPDATE_ACHIEVEMENT"));
}

TEST_F(LevelWindows, TheHintArrowComesAfterASecondAndPointsDownAtTheBar) {
    const Point spot{700, 690};
    const struct {
        const char* hint_id;
        Point at;
        double rotation;
    } cases[] = {{"inventory", {700, 620}, 90}, {"similar_items", {700, 620}, 90}, {"hint", spot, 0}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.hint_id);
        open({.window_id = "level_hint",
              .center_pt = game_data.level_center(),
              .hint_id = each.hint_id,
              .arrow_pt = spot});
        // The arrow is due between 950 and 1050 ms: 550 in open(), then 400 and 100 here.
        wait(400ms);
        EXPECT_FALSE(find("arrow"));
        wait(100ms);
        const ClipPtr arrow = find("arrow");
        ASSERT_TRUE(arrow);
        EXPECT_NEAR(distance(arrow->to_stage(), each.at), 0, 0.01);
        EXPECT_EQ(arrow->rotation(), each.rotation);
        windows.clean_windows();
    }

    open({.window_id = "level_hint", .hint_id = "torch", .arrow_pt = spot});
    // Leaves before the arrow is due, so a late one would show that its timer outlived the window.
    tap("button_continue");
    wait(2s);
    EXPECT_FALSE(find("arrow"));
}

TEST_F(LevelWindows, TheFinalItemIsFittedAndCentredByItsBounds) {
    // The small item grows by 1.3 (50 to 65), the large one shrinks by half (432 to 216). The box
    // starts at 10, 20, so centring by the clip's origin would miss the holder.
    for (const auto& [side, shown_side] : {std::pair{50.0, 65.0}, {432.0, 216.0}}) {
        const ClipPtr item = runtime.library.make_area({.box = {10, 20, side, side}});
        open({.window_id = "final_item", .final_item = item});
        EXPECT_NEAR(item->height(), shown_side, 0.01);
        EXPECT_NEAR(distance(item->stage_bounds().center(), find("final_item_holder")->to_stage()), 0, 0.01);
        windows.clean_windows();
    }
}

TEST_F(LevelWindows, TwoQuickTurnsOfTheRulesSkipTheMiddlePage) {
    const ClipPtr pages = runtime.library.make("CurrencySign");
    ASSERT_EQ(pages->total_frames(), 3);
    open({.window_id = "level_info", .info_content = pages});
    EXPECT_FALSE(find("scroll_left"));
    tap("scroll_right");
    wait(100ms);
    // Falls 100 ms into the first turn; page 3 becomes the target at once, which is why the right
    // arrow is already gone.
    tap("scroll_right");
    EXPECT_FALSE(find("scroll_right"));
    EXPECT_FALSE(wait_until([&] { return pages->frame() == 2; }, 1s));
    EXPECT_EQ(pages->frame(), 3);
    EXPECT_EQ(pages->alpha(), 1);
}

class RewardBoxes : public WindowsTest {
protected:
    void SetUp() override {
        log_in_locally();
        // With both tables alike a box holds 50 coins in either case, so the balance tells how
        // many prizes were credited.
        game_data.win_bonus.init = game_data.win_bonus.normal = {{"coins", 50}};
        user.coins = 0;
        open({.window_id = "level_bonus", .pts = {{"coins", {900, 200}}}});
        wait(1s);
        take_sent();
    }

    void open_box(int number) {
        tap(box(number));
        runtime.stage.pointer_leave();
        wait(600ms);
    }
    void collect(int number) { tap(box(number) + ".bonus_holder"); }

private:
    static std::string box(int number) { return "box_item" + std::to_string(number); }
};

TEST_F(RewardBoxes, APrizeIsCreditedOnceHoweverTheWindowGoes) {
    open_box(1);
    open_box(2);
    // Box 1 uses up the one key, so box 2 stays shut.
    EXPECT_THAT(take_sent(), ElementsAre("case_open", "no_keys"));
    collect(1);
    EXPECT_EQ(user.coins, 50);
    tap("button_continue");
    wait(1s);
    EXPECT_EQ(user.coins, 50);
    EXPECT_THAT(take_sent(), Contains("coins 50").Times(1));

    // The prize is left in its box, so leaving must credit it. SetUp() runs again to empty the
    // purse and open a new window.
    for (const bool by_button : {true, false}) {
        SetUp();
        open_box(4);
        by_button ? tap("button_close") : windows.clean_windows();
        wait(1s);
        EXPECT_EQ(user.coins, 50);
        EXPECT_THAT(sent, Contains("coins 50").Times(1));
    }
}

TEST_F(RewardBoxes, BoughtKeysOpenTheRestAndTheLastPrizeClosesTheWindow) {
    EXPECT_FALSE(windows.purchase_complete());
    open_box(1);
    wait(1s);
    tap("button_buy");
    EXPECT_EQ(api.purchases.size(), 1U);
    EXPECT_TRUE(windows.purchase_complete());
    EXPECT_EQ(text_of("current_keys_txt"), "x5");

    for (int number = 2; number <= 6; ++number) {
        open_box(number);
        collect(number);
    }
    // The prize of box 1 still waits, and that keeps the window open. Collecting it makes 6 x 50 =
    // 300.
    wait(1s);
    EXPECT_THAT(windows.open_ids(), ElementsAre("level_bonus"));
    collect(1);
    wait(1s);
    EXPECT_THAT(windows.open_ids(), IsEmpty());
    EXPECT_EQ(user.coins, 300);
    EXPECT_THAT(sent, Contains("SHOW_SCENE").Times(1));
}

}  // namespace
}  // namespace vantrel::test
