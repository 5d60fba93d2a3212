/*
 * Plays levels by tapping and dragging on a simulated stage, and checks the score, the list of
 * things, the sounds and the windows that follow. A find is scored at once, but its removal from
 * the list goes on for seconds, so many checks stand just before and just after a step. The
 * things() helper gives what can be found now, and things(false) what still waits behind a lock.
 * The later tests cover blocked input, coins, leaving a level half-way, and zooming.
 */
#include "scene/level_test.h"

namespace vantrel::test {
namespace {

using namespace ::testing;

using Finding = LevelTest;

TEST_F(Finding, RefusesASceneThatCannotBePlayed) {
    // Each scene has two objects plus the extras, which break one rule at a time: display_3, for
    // instance, is a third list picture for two objects.
    const struct {
        const char* level_type;
        const char* scene_type;
        Names extras;
        const char* reason;
    } cases[] = {
        {"hidden1", "hidden1", {"display_3"}, "2 objects have 3 list pictures"},
        {"hidden1", "hidden1", {"room_special"}, "room_deployer is missing"},
        {"hidden1", "hidden1", {"room_final"}, "display_final is missing"},
        {"hidden3", "hidden3", {"diff3_1"}, "diff3_2 is missing"},
        {"hidden2", "hidden2", tool_set, "only a list level"},
        {"hidden1", "hidden2", {}, "no hidden1 scene"},
        {"jigsaw", "hidden1", {}, "jigsaw"},
    };
    for (const auto& c : cases) {
        record.type = c.level_type;
        EXPECT_THAT([&] { start_on(make_scene(c.scene_type, 2, c.extras)); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(c.reason)));
        // Clears away what the refused start left behind, so that the next case begins afresh.
        play->destroy();
    }
}

TEST_F(Finding, ListsTheFinalItemUntilTheLevelIsPassedAndTheTargetLast) {
    Names extras = tool_set;
    extras.insert(extras.end(), final_pair.begin(), final_pair.end());
    record.visible_elems = 6;
    start_on(make_scene("hidden1", 10, extras));
    // Six of the many things are listed, and the final item and the tool have to be among them,
    // whatever else is chosen.
    EXPECT_THAT(things(), AllOf(SizeIs(6), IsSupersetOf({"room_final", "room_deployer"})));
    EXPECT_EQ(things().back(), "room_special");

    // A lower level counts as passed. The list is still filled up to six, now without the final
    // item.
    level_id = ordinary_level - 1;
    start_on(make_scene("hidden1", 10, extras));
    EXPECT_THAT(things(), AllOf(SizeIs(6), Not(Contains("room_final"))));
}

TEST_F(Finding, AFindFliesToItsSlotAndThenOpensTheNextLock) {
    record.hide_elems = 2;
    start();
    const std::string waiting = things(false).at(0);
    EXPECT_THAT(things(), SizeIs(4));
    tap(waiting);
    // A thing behind a lock cannot be taken yet, so the tap is a miss. One miss notes this sound
    // twice.
    EXPECT_THAT(sounds, Contains("wrong_click").Times(2));

    find_next();
    // The points come with the tap, long before the thing reaches the list.
    EXPECT_EQ(text_of("score_txt"), "Score 10");
    // The count changes between 1.7 and 1.8 seconds after the tap, when the flight ends. The lock
    // opens between 2.7 and 2.8 seconds.
    wait(1700ms);
    EXPECT_THAT(text_of("items_left_txt"), StartsWith("8 things"));
    wait(100ms);
    EXPECT_THAT(text_of("items_left_txt"), StartsWith("7 things"));
    wait(900ms);
    EXPECT_THAT(things(), Not(Contains(waiting)));
    wait(100ms);
    EXPECT_THAT(things(), Contains(waiting));
    wait(600ms);
    // "room_3" less its first four letters is "_3", so the list picture is "display_3". The slot
    // is two levels above it.
    const Clip* slot = find("display" + waiting.substr(4))->parent()->parent();
    // The slots are 108 wide, so this is the fourth place, where the newly opened thing follows
    // the three that moved up.
    EXPECT_EQ(slot->x(), 3 * 108);
    EXPECT_FALSE(slot->child("lock")->visible());
}

TEST_F(Finding, OnlyTheRowOfAFoundWordMovesUp) {
    record.find_type = "text";
    record.visible_elems = 6;
    start();
    const Names waiting = things(false);
    ASSERT_THAT(waiting, SizeIs(2));
    find_next();
    wait(3s);
    // One find frees one row, so only the first waiting word may move up and the second stays
    // where it is.
    EXPECT_EQ(things(false), Names{waiting[1]});
}

TEST_F(Finding, SlotsWaitForEveryRemovalToTheirLeft) {
    start();
    const ClipPtr third = find("display" + things()[2].substr(4));
    const double x = third->to_stage().x;
    find_next();
    wait(1s);
    find_next();
    wait(2500ms);
    // The first find is 3.5 seconds old here and its removal is over, but the second, one second
    // younger, is not. The third slot must not move until both are done, and then goes two widths,
    // 216, in one go.
    EXPECT_EQ(third->to_stage().x, x);
    wait(1s);
    EXPECT_EQ(third->to_stage().x, x - 2 * 108);
}

TEST_F(Finding, EachKindOfLevelIsWonWhenItsLastThingHasGone) {
    const struct {
        // The time from the last tap to the window. The check allows 60 ms to either side.
        const char* type;
        Duration removal;
    } cases[] = {{"hidden1", 2750ms}, {"hidden2", 1750ms}, {"hidden3", 650ms}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A new record for each type, so that nothing is carried over from the one before.
        record = {.type = c.type, .visible_elems = 2, .mirrored = true, .time = 100};
        start();
        windows.clear();
        wait(10s);
        find_next();
        find_next();
        wait(c.removal - 60ms);
        EXPECT_THAT(windows, IsEmpty());
        wait(120ms);
        ASSERT_EQ(window_ids(), Names{"level_complete"});
        // 100 seconds less the 10 that were waited leave 90, at 10 points each, plus 10 for each
        // of the two finds. The long removal costs nothing.
        EXPECT_EQ(windows[0].total_score, 900 + 20) << "the clock stops with the last tap";
        // Comparing addresses picks out the first row, so the bonus is expected for hidden1 only.
        EXPECT_EQ(windows[0].show_bonus, &c == cases);
    }
    // Won without a miss each time. A single miss is enough to lose this, as the test of the final
    // item shows.
    EXPECT_TRUE(achieved("missclick"));
    EXPECT_EQ(user.levels_passed["vantrel"].at(ordinary_level).stars, 3);
}

TEST_F(Finding, TheFinalItemGoesToItsWindow) {
    record.visible_elems = 2;
    start(final_pair);
    tap(empty_spot);
    find_next();
    find_next();
    wait(3s);
    ASSERT_EQ(window_ids(), Names{"final_item"});
    EXPECT_EQ(windows[0].final_item->name(), "display_final");
    EXPECT_FALSE(achieved("missclick"));
}

TEST_F(Finding, TheTargetCanBeTakenOnlyOnceTheToolHasBeenDroppedOnIt) {
    record.visible_elems = 3;
    record.audio["inventory"] = "unlock";
    start(tool_set);
    tap("room_special");
    EXPECT_THAT(windows, IsEmpty());
    wait(100ms);
    tap("room_special");
    // Two taps in a row on the target give one window, and none appears straight after the first.
    EXPECT_EQ(window_ids(), Names{"inventory"});

    tap("room_deployer");
    wait(1s);
    EXPECT_EQ(find("room_special")->rotation(), 0);
    const Point pocket = point_of("room_deployer");
    drag(pocket, empty_spot);
    // Dropped beside the target, the tool goes back to its pocket and can be dragged again from
    // there.
    wait(600ms);
    EXPECT_EQ(point_of("room_deployer"), pocket);
    EXPECT_THAT(sounds, Contains("wrong_deployer"));

    drag(pocket, point_of("room_special"));
    // The sound is the one that the record names for the inventory.
    EXPECT_THAT(sounds, Contains("unlock"));
    tap("room_special");
    EXPECT_THAT(things(), Not(Contains("room_special")));
}

TEST_F(Finding, FourQuickMissesBlockThePictureForThreeSeconds) {
    start();
    for (int i = 0; i < 4; ++i) {
        wait(700ms);
        tap(empty_spot);
    }
    // These misses are 700 ms apart, so the four span 2.1 seconds and are too slow to count. The
    // next tap follows without a wait, and the last four now lie within 1.4 seconds.
    EXPECT_FALSE(find("timeout_txt"));
    tap(empty_spot);
    wait(1500ms);
    EXPECT_EQ(text_of("timeout_txt"), "2");
    find_next();
    // While the block lasts, even a tap on a thing is lost. The wait after it passes the three
    // seconds.
    EXPECT_EQ(text_of("score_txt"), "Score 0");
    wait(2600ms);
    EXPECT_FALSE(find("timeout_txt"));
}

TEST_F(Finding, ATapPassesThroughFlightsAndMarksButNotThroughTheBar) {
    start();
    // The bar covers this point, so the tap does not count as a miss.
    tap(Point{400, 700});
    EXPECT_THAT(sounds, Not(Contains("wrong_click")));
    const Point spot = point_of(things()[0]);
    play->bonus_use({.bonus_id = "hint"});
    tap(spot);
    tap(spot);
    tap(spot);
    // The first tap finds the thing through its hint mark. The other two pass through the flying
    // picture and miss, at two sounds each.
    EXPECT_THAT(sounds, Contains("wrong_click").Times(4));
}

TEST_F(Finding, OnlyAListLevelKeepsItsTapsAboveTheBar) {
    // The list type comes back at the end to show that the lower height returns after the full
    // one.
    const struct {
        const char* type;
        double height;
    } cases[] = {{"hidden1", 630}, {"hidden2", 768}, {"hidden3", 768}, {"hidden1", 630}};
    for (const auto& c : cases) {
        record.type = c.type;
        start();
        EXPECT_EQ(find("mouse_dispatcher")->height(), c.height) << c.type;
    }
}

TEST_F(Finding, ACoinIsCreditedOnlyIfItIsCaught) {
    // With this setting each find drops a coin.
    game_data.level_coins.frequency = 1;
    const int coins = user.coins;
    start();
    find_next();
    wait(4100ms);
    EXPECT_FALSE(find("level_coin"));

    find_next();
    wait(3500ms);
    tap("level_coin");
    // The catch is credited when the coin arrives, so the stock is unchanged 100 ms after the tap
    // and up by one after 600 ms.
    wait(100ms);
    EXPECT_EQ(user.coins, coins);
    wait(500ms);
    EXPECT_EQ(user.coins, coins + 1);
}

TEST_F(Finding, LeavingALevelEndsAllThatItStartedButCreditsACaughtCoin) {
    game_data.level_coins.frequency = 1;
    const int coins = user.coins;
    start();
    find_next();
    wait(300ms);
    tap("level_coin");
    tap("button_bomb");
    play->show_hint();
    // The coin, the bomb, the hint and the find are all under way here. The caught coin is paid
    // out at once, and no timer may remain.
    play->destroy();
    EXPECT_EQ(user.coins, coins + 1);
    wait(100ms);
    EXPECT_EQ(runtime.next_due(), std::nullopt);

    record.visible_elems = 1;
    start();
    // Counted after the new level has started, so anything left over from the old one would change
    // the number during the wait.
    const int clips = runtime.library.clips_alive();
    wait(5s);
    EXPECT_EQ(runtime.library.clips_alive(), clips);
    EXPECT_EQ(text_of("items_left_txt"), "1 thing left to find");
    EXPECT_THAT(windows, IsEmpty());
    EXPECT_EQ(user.coins, coins + 1);
}

TEST_F(Finding, OnATouchScreenAPinchZoomsAndADragPansWithinThePicture) {
    // Not only on a phone: the browser on a touch screen pinches as well.
    ASSERT_FALSE(api.is_mobile());
    record.visible_elems = 3;
    start();
    const ClipPtr layer = find("game_hidden.content_holder");
    // The picture cannot get smaller than its full view. If 0.9 were kept, the next step would end
    // at 1.08 and not at 1.2.
    runtime.stage.pinch.emit(0.9, 0.9);
    runtime.stage.pointer_down({420, 315});
    runtime.stage.pinch.emit(1.5, 1.5);
    runtime.stage.pointer_up({420, 315});
    // One pinch zooms by 1.2 at most, even when 1.5 is asked for.
    EXPECT_DOUBLE_EQ(layer->scale_x(), 1.2);
    // The spot under the pointer stays put: 420 x 1.2 - 84 is 420 again, and 315 x 1.2 - 63 is
    // 315.
    EXPECT_NEAR(distance(layer->position(), {-84, -63}), 0, 1e-6);

    drag({100, 500}, {600, 100});
    // The drag asks for 500 to the right and 400 up, but both are cut at the picture's edge.
    // Upwards that is 630 - 630 x 1.2, or -126.
    EXPECT_NEAR(distance(layer->position(), {0, -126}), 0, 1.5);
    // Neither the pinch with the pointer down nor the drag may end as a tap on the picture.
    EXPECT_THAT(sounds, Not(Contains("wrong_click")));
    tap("room_2");
    EXPECT_TRUE(achieved("items"));

    for (int i = 0; i < 20; ++i) runtime.stage.pinch.emit(1.2, 1.2);
    // Seven steps of 1.2 give 3.58 and eight would give 4.3, so both stopping at the last step
    // that fits and cutting off at 4 are accepted.
    EXPECT_THAT(layer->scale_x(), AllOf(Gt(4 / 1.2), Le(4)));
}

}  // namespace
}  // namespace vantrel::test
