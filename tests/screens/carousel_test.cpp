/*
 * Drives the row of level tiles on the map with raw pointer events and simulated time, then reads
 * where it rests. Tiles lie 255 px apart, so `offset()` is 255 times the level in the middle once
 * the row is still. Drags, flings and taps share the same press and release, and the tests pin
 * down what tells them apart: speed, distance and the way the finger took.
 */
#include "screens/map_test.h"

namespace vantrel::test {
namespace {

using Carousel = MapTest;

TEST_F(Carousel, RestsOnTheFirstLevelNotYetPassedAndLocksTheRest) {
    open_map(3);
    EXPECT_EQ(title(), "Level 3");
    EXPECT_EQ(text_of("level_2.score_txt"), "700");
    EXPECT_EQ(find("level_2.stars")->frame(), 2);
    EXPECT_TRUE(find("level_2.dark_overlay"));
    // Level 3 is open but not passed: it has no stars to show and no lock, and the middle tile is
    // not darkened.
    for (const char* absent : {"level_3.stars", "level_3.lock", "level_3.dark_overlay"}) EXPECT_FALSE(find(absent));
    EXPECT_TRUE(find("level_4.lock"));
    EXPECT_EQ(user.levels_passed["vantrel"][2].locked, false);
}

TEST_F(Carousel, FollowsTheFingerByFractionsAndChangesItsTitleAtTheMidpoint) {
    open_map();
    runtime.stage.pointer_down(middle);
    // 254 steps of half a pixel make 127, just short of the midpoint at 127.5. Rounding each step
    // would lose or double the way.
    for (int i = 1; i <= 254; ++i) runtime.stage.pointer_move(middle - Point{i * 0.5, 0});
    EXPECT_EQ(offset(), 127);
    EXPECT_EQ(title(), "Level 0");
    EXPECT_NEAR(find("level_0")->scale_x(), 0.909, 0.001);
    EXPECT_NEAR(find("level_1")->scale_x(), 0.909, 0.001);

    runtime.stage.pointer_move(middle - Point{128, 0});
    EXPECT_EQ(title(), "Level 1");
    // The finger is now 300 px right of the press, which would put the row at -300; it stops at
    // its first tile.
    runtime.stage.pointer_move(middle + Point{300, 0});
    EXPECT_EQ(offset(), 0);
}

TEST_F(Carousel, FlingsInShrinkingStepsAndThenSnaps) {
    open_map();
    pull(3, 20, 10ms);
    wait(305ms);
    // The drag covers 60 px and the fling adds 155. At 215 the row is past the midpoint and snaps
    // on to 255.
    EXPECT_EQ(offset(), 60 + 155);
    wait(600ms);
    EXPECT_EQ(offset(), 255);

    // 120 px at a slow pace: 375 is short of the midpoint at 382.5, and no fling carries it over.
    pull(6, 20, 100ms);
    wait(600ms);
    EXPECT_EQ(offset(), 255) << "a slow drag short of the midpoint falls back";
    EXPECT_TRUE(started.empty());
}

TEST_F(Carousel, AShakyTapStillCentresASideTileAndStartsTheMiddleOne) {
    open_map(1);
    const Point left_tile = middle - Point{255, 0};
    runtime.stage.pointer_down(left_tile);
    wait(40ms);
    // Two pixels off the press still make a tap, here on the side tile, which is centred and not
    // started.
    runtime.stage.pointer_up(left_tile + Point{2, 0});
    wait(600ms);
    EXPECT_EQ(title(), "Level 0");

    // The limit of a tap lies here: a move of 10 px is a drag, one of 9.5 still starts the level.
    pull(1, 10, 100ms);
    wait(3s);
    EXPECT_TRUE(started.empty());
    pull(1, 9.5, 100ms);
    wait(3s);
    EXPECT_EQ(started, std::vector{0});
}

TEST_F(Carousel, ASwipeNeverStartsALevelAndTheFootOfTheMiddleCardDrags) {
    const auto swipe = [this](Point from, Point to) {
        runtime.stage.pointer_down(from);
        for (int step = 1; step <= 10; ++step) {
            wait(20ms);
            runtime.stage.pointer_move(from + (to - from) * (step / 10.0));
        }
        runtime.stage.pointer_up(to);
        wait(1s);
    };
    open_map(5);
    const ClipPtr card = find("level_5");
    pull(4, 20, 50ms);
    wait(1s);
    ASSERT_EQ(title(), "Level 5");

    // Along the foot of the card, which lies beneath the tile's origin by more than half its height.
    const Point foot{420, card->stage_bounds().bottom() - 4};
    ASSERT_GT(foot.y, card->to_stage().y + card->height() / 2);
    // 200 px to the right are more than half a tile, so the row goes back one level, though the
    // drag began and may pass over the middle card.
    swipe(foot, foot + Point{200, 0});
    EXPECT_EQ(title(), "Level 4");
    // From beneath the row to the middle card.
    swipe({620, card->stage_bounds().bottom() + 8}, middle);
    EXPECT_EQ(title(), "Level 4");
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(user.energy_info.energy, 5);
}

TEST_F(Carousel, NeitherADragInAnyDirectionNorAReleaseAloneIsATap) {
    open_map(5);
    const Rect card = find("level_5")->stage_bounds();
    const Point top{card.x + card.width / 2, card.y + 20};
    // Out and back to where it was pressed: on the card, and the row has nothing to follow.
    const Point ways[] = {{0, 200}, {8, 200}, {-8, -200}, {0, card.height - 40}};
    for (const Point way : ways) {
        runtime.stage.pointer_down(top);
        for (const Point point : {top + way * 0.5, top + way, top + way * 0.5, top}) {
            wait(20ms);
            runtime.stage.pointer_move(point);
        }
        runtime.stage.pointer_up(top);
        wait(2s);
        EXPECT_TRUE(started.empty()) << way.x << ", " << way.y;
    }
    // As when the press fell outside the game, and the row still knows the one before.
    runtime.stage.pointer_up(top);
    wait(2s);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(user.energy_info.energy, 5);
    EXPECT_EQ(title(), "Level 5");

    // A finger that only trembles about the press, however long, still taps.
    runtime.stage.pointer_down(top);
    for (int step = 0; step < 12; ++step) {
        wait(20ms);
        // The finger stays within 2.3 px of the press: x runs through -1, 0 and 1, and y is 0 or
        // 2.
        runtime.stage.pointer_move(top + Point{step % 3 - 1.0, step % 2 * 2.0});
    }
    runtime.stage.pointer_up(top);
    wait(2s);
    EXPECT_EQ(started.size(), 1U);
}

TEST_F(Carousel, TakesInputAfterAPageStepHasReplacedTheArrivalScroll) {
    open_map(3, {.scroll = true});
    tap(right_tile);
    wait(100ms);
    EXPECT_EQ(offset(), 3 * 255) << "deaf while it arrives";
    // The page step takes the row from level 3 to 4, and the tap after it from 4 to 5.
    tap("button_right_page");
    wait(600ms);
    tap(right_tile);
    wait(600ms);
    EXPECT_EQ(title(), "Level 5");
}

TEST_F(Carousel, IgnoresDragsBeneathAWindow) {
    open_map();
    map->pause_game();
    pull(2, 100, 1s);
    EXPECT_EQ(offset(), 0);
    map->resume_game();
    pull(2, 100, 1s);
    // Read right at the release, before the row has had time to snap.
    EXPECT_EQ(offset(), 200);
}

TEST_F(Carousel, LoadsTheIconsInViewFirst) {
    icons_embedded = false;
    host.serves_files = false;
    open_map(4);
    // The tiles in view go first; the others are asked for once these three have been answered.
    ASSERT_EQ(host.requests.size(), 3u);
    for (int i = 0; i < 3; ++i) host.take_request().on_done({.ok = true, .body = "500x376"});
    wait(20ms);
    EXPECT_TRUE(find("level_4.logo_holder.icon"));
    EXPECT_EQ(host.requests.size(), level_count - 3u);
}

}  // namespace
}  // namespace vantrel::test
