/*
 * Plays ordinary levels and the tutorial on the level screen and compares what it asks for with
 * worked times and scores. A test sets `record`, and perhaps `game_data` or `user`, before
 * start(), which hands them to the screen; wait() then moves the clock, and taps drive the scene.
 * Results come back through `windows`, `sounds` and the text on the stage.
 */
#include "scene/level_test.h"

namespace vantrel::test {
namespace {

using namespace ::testing;

using Course = LevelTest;

TEST_F(Course, StarsFollowTheShareOfTimeLeft) {
    // Three stars need more than half the time left, two more than a quarter, and each second left
    // is worth 10 points. With 20 s, 9 spent leave 11: three stars and 110. Exactly 10 or 5 s left
    // already falls to the lower grade. A level with no time gives three stars and no time score.
    const struct {
        int time;
        Duration spent;
        int stars, time_score;
    } cases[] = {{20, 9s, 3, 110}, {20, 10s, 2, 100}, {20, 14s, 2, 60}, {20, 15s, 1, 50}, {0, 5s, 3, 0}};
    for (const auto& c : cases) {
        record = {.type = "hidden3", .visible_elems = 1, .time = c.time};
        start();
        wait(c.spent);
        find_next();
        // The window comes a little after the last find. This second is not charged, or the first
        // case would score 100.
        wait(1s);
        ASSERT_THAT(windows, SizeIs(1));
        EXPECT_EQ(windows[0].stars, c.stars) << c.spent.count();
        EXPECT_EQ(windows[0].time_score, c.time_score);
    }
}

TEST_F(Course, TheClockDrainsTheStarsRestsUnderWindowsAndRunsOutOnce) {
    record.time = 16;
    start();
    const ClipPtr second = find("star_mask2");
    const double full = second->x();
    play->pause_game();
    wait(20s);
    play->resume_game();
    wait(10s);
    EXPECT_EQ(text_of("time_txt"), "Time 0:06");
    EXPECT_EQ(find("star_mask3")->bounds().right(), 0);
    // Of 16 s, 6 are left, midway between the half at 8 and the quarter at 4, so the second star
    // is half covered and the third wholly.
    EXPECT_DOUBLE_EQ(second->x(), full - second->width() / 2);

    wait(6s);
    // Resuming after the time has run out must not start the clock again or ask for a second
    // window.
    play->resume_game();
    wait(3s);
    ASSERT_EQ(window_ids(), Names{"time_out"});
    EXPECT_EQ(windows[0].items_left, 8);
}

TEST_F(Course, TheClockRestsWhileTheHostCoversTheGameAndWhileAWindowOutlastsTheCover) {
    record.time = 100;
    runtime.covered.emit(true);
    start();
    wait(20s);
    EXPECT_EQ(text_of("time_txt"), "Time 1:40") << "covered from the start";
    runtime.covered.emit(false);
    wait(10s);
    EXPECT_EQ(text_of("time_txt"), "Time 1:30");

    // A window that opens beneath the cover and stays after it; and one that closes beneath it.
    runtime.covered.emit(true);
    play->pause_game();
    runtime.covered.emit(false);
    wait(5s);
    play->resume_game();
    runtime.covered.emit(true);
    // The host may repeat a signal. Were covers counted or each uncover to start a clock, the last
    // 10 s would not take exactly 10 off.
    runtime.covered.emit(true);
    wait(5s);
    play->pause_game();
    play->resume_game();
    wait(5s);
    EXPECT_EQ(text_of("time_txt"), "Time 1:30");
    runtime.covered.emit(false);
    runtime.covered.emit(false);
    wait(10s);
    EXPECT_EQ(text_of("time_txt"), "Time 1:20");
}

TEST_F(Course, AStandaloneLevelGoesOnAtZero) {
    game_data.standalone.active = true;
    record = {.type = "hidden3", .visible_elems = 1, .time = 2};
    start();
    wait(5s);
    find_next();
    wait(1s);
    ASSERT_EQ(window_ids(), Names{"level_complete"});
    EXPECT_EQ(windows[0].stars, 1);
}

TEST_F(Course, TheFirstSampleLevelPointsAtItsSampleAfterTheStoryAndSettlesTheTorchHint) {
    record.type = "hidden2";
    record.dark = has_story = true;
    start();
    EXPECT_THAT(windows, IsEmpty());
    EXPECT_FALSE(find("button_hint"));
    play->display_smooth();
    wait(1100ms);
    // The hint waits for the story to end, the screen to appear and the window to close.
    play->window_closed();
    ASSERT_EQ(window_ids(), Names{"similar_items"});
    EXPECT_EQ(windows[0].arrow_pt, find("display_item")->to_stage());

    record.type = "hidden1";
    start();
    EXPECT_THAT(windows, IsEmpty());
    EXPECT_TRUE(find("button_hint")) << "a story is told once";
    // The first dark level filled this in, which kept the hint away in the second start; emptied,
    // it lets the hint come.
    user.torch_hint.reset();
    start();
    EXPECT_EQ(window_ids(), Names{"torch"});
}

TEST_F(Course, APlayerShortOfBonusesIsOfferedThePackAtEverySeventhStart) {
    user.bonuses = {{"hint", 2}, {"freeze", 1}};
    start();
    EXPECT_FALSE(user.special_pack);
    user.bonuses["hint"] = 1;
    for (int i = 0; i < 9; ++i) {
        start();
        // Starts 1 and 8 of the nine make the offer, at i = 0 and 7.
        EXPECT_EQ(window_ids(), i % 7 == 0 ? Names{"buy_special_pack"} : Names{}) << i;
    }
}

class Tutorial : public LevelTest {
protected:
    Tutorial() {
        level_id = 0;
        record.visible_elems = 4;
        // The four names of `tool_set` make two things, so two of the four listed are left for
        // room_1 and room_2. The level id and record must be set before this call.
        start(tool_set);
        wait(1s);
    }

    /// The card that shows after a while; 0 when there is none.
    int card_after(Duration time) {
        // The extra 20 ms let a card due at exactly `time` be drawn.
        wait(time + 20ms);
        const ClipPtr text = find("tutorial_txt");
        return text ? text->parent()->frame() : 0;
    }
};

TEST_F(Tutorial, FollowsThePlayerAndHoldsTheClockUntilItCloses) {
    tap(empty_spot);
    EXPECT_EQ(card_after(500ms), 2);
    EXPECT_THAT(sounds, Not(Contains("wrong_click")));
    tap("room_1");
    EXPECT_EQ(card_after(2400ms), 2);
    EXPECT_EQ(card_after(100ms), 3);
    tap("room_deployer");
    EXPECT_EQ(card_after(1s), 4);

    user.lang = "de";
    play->update_language();
    EXPECT_THAT(text_of("tutorial_txt"), HasSubstr("Werkzeug"));
    drag(point_of("room_deployer"), point_of("room_special"));
    EXPECT_EQ(card_after(1500ms), 5);
    tap("room_special");
    EXPECT_EQ(card_after(2500ms), 6);
    EXPECT_EQ(text_of("time_txt"), "Zeit 3:00");
    tap(empty_spot);
    // The clock stood at 3:00 through all six cards and moves once the last one closes.
    EXPECT_EQ(card_after(1500ms), 0);
    EXPECT_EQ(text_of("time_txt"), "Zeit 2:59");
}

TEST_F(Tutorial, ATapOnAThingFindsItAndIsAlsoTheClickThatACardAwaits) {
    tap("room_1");
    EXPECT_THAT(things(), Not(Contains("room_1")));
    EXPECT_EQ(card_after(500ms), 2);
    // Card 2 awaits room_1, which is already found, so card 3 follows without another tap.
    EXPECT_EQ(card_after(2s), 3);
    tap("room_deployer");
    wait(1s);
    drag(point_of("room_deployer"), point_of("room_special"));
    tap("room_special");
    EXPECT_EQ(card_after(2500ms), 6);

    tap("room_2");
    EXPECT_THAT(things(), Not(Contains("room_2")));
    EXPECT_EQ(card_after(1s), 0);
    EXPECT_THAT(sounds, Not(Contains("wrong_click")));
}

TEST_F(Tutorial, ABonusClosesItEvenWhileAnotherCardIsComing) {
    tap(empty_spot);
    tap("room_1");
    // Card 3 is due 2.5 s after the tap on room_1, so the bonus falls while it is still pending.
    wait(1800ms);
    tap("button_hint");
    EXPECT_EQ(card_after(500ms), 0);
    EXPECT_EQ(card_after(3s), 0);
    EXPECT_EQ(text_of("time_txt"), "Time 2:57");
}

TEST_F(Tutorial, ClosingBeneathAWindowLeavesTheClockAtRest) {
    tap("button_hint");
    play->pause_game();
    wait(5s);
    play->resume_game();
    // Had the clock started beneath the window, the 5 s there would show as well.
    wait(1100ms);
    EXPECT_EQ(text_of("time_txt"), "Time 2:59");
}

TEST_F(Tutorial, ItsPendingCardsEndWithTheLevel) {
    tap(empty_spot);
    tap("room_1");
    start(tool_set);
    // Card 3 of the old run would have come within these 4 s.
    EXPECT_EQ(card_after(4s), 1);
}

}  // namespace
}  // namespace vantrel::test
