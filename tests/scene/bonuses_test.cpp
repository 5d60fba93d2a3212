/*
 * Plays whole levels on a simulated clock and uses the bonuses by tapping their buttons. A bonus
 * counts as used when the player's stock goes down, so the tests tell a working button from a
 * greyed or empty one by spends(). Effects that take time, such as a flying particle, a blast or a
 * recharge, are checked by waiting just short of their end and then past it. Starting a level
 * again within a test shows what is carried over and what begins anew.
 */
#include "scene/level_test.h"

namespace vantrel::test {
namespace {

using namespace ::testing;

class Bonuses : public LevelTest {
protected:
    /// Taps where the button is, whatever covers it, and tells whether that spent a bonus.
    bool spends(const std::string& bonus_id) {
        // Compares the stock around the tap, so the answer is also false when the tap leads to a
        // shop.
        const int before = user.bonus_count(bonus_id);
        tap(find("button_" + bonus_id)->stage_bounds().center());
        return user.bonus_count(bonus_id) < before;
    }

    // Counts the marks that are not visible yet as well.
    std::size_t marks() const { return find("hint_marks")->children().size(); }
};

TEST_F(Bonuses, HintsMarkEachThingWithinReachOnceAndAreThenNotSpent) {
    // With four things held back, two are within reach: two hints are spent and the third finds
    // nothing left to mark.
    record.hide_elems = 4;
    start();
    EXPECT_TRUE(spends("hint"));
    EXPECT_FALSE(find("hint_marks")->children()[0]->visible()) << "the particle is still on its way";
    EXPECT_TRUE(spends("hint"));
    EXPECT_FALSE(spends("hint"));
    wait(1s);
    // Noted before the find, because the thing and its mark are gone afterwards. The mark that is
    // left must belong to the other thing.
    const Point first = find(things()[0])->to_stage();
    find_next();
    ASSERT_EQ(marks(), 1u);
    const ClipPtr mark = find("hint_marks")->children()[0];
    EXPECT_TRUE(mark->visible());
    EXPECT_NE(mark->to_stage(), first);
    EXPECT_NEAR(distance(mark->to_stage(), find(things()[0])->to_stage()), 0, 1e-6);
}

TEST_F(Bonuses, AHintForTheTargetSlidesTheToolThere) {
    record.visible_elems = 3;
    start(tool_set);
    tap("room_1");
    tap("room_deployer");
    wait(2s);
    // Only the target is left by now, so the hint moves the tool onto it instead of setting a
    // mark.
    EXPECT_TRUE(spends("hint"));
    wait(500ms);
    EXPECT_NEAR(distance(find("room_deployer")->to_stage(), find("room_special")->to_stage()), 0, 2);
    EXPECT_EQ(marks(), 0u);
}

TEST_F(Bonuses, ABombWinsEveryKindOfLevelWithoutScore) {
    for (const char* type : {"hidden1", "hidden2", "hidden3"}) {
        record = {.type = type, .visible_elems = 3, .time = 60};
        start();
        EXPECT_TRUE(spends("bomb"));
        wait(1100ms);
        ASSERT_THAT(window_ids(), Contains("level_complete")) << type;
        // The 60 seconds left are worth 10 points each. Three finds by hand would have added 30
        // more.
        EXPECT_EQ(windows.back().total_score, 600);
    }
}

TEST_F(Bonuses, ABombSparesTheToolSetAndIsGreyedWhenOnlyThatIsLeft) {
    record.visible_elems = 4;
    start(tool_set);
    EXPECT_TRUE(spends("bomb"));
    // The bomb takes two of the four things. The tool and its target stay, and as nothing else is
    // left, the next bomb is not spent.
    EXPECT_THAT(things(), ElementsAre("room_deployer", "room_special"));
    EXPECT_FALSE(spends("bomb"));
}

TEST_F(Bonuses, AFreezeHoldsTheClockForThisLevelOnly) {
    start();
    wait(20s);
    EXPECT_TRUE(spends("freeze"));
    wait(5s);
    // Three minutes less the 20 seconds before the freeze; the 5 seconds after it do not count.
    EXPECT_EQ(text_of("time_txt"), "Time 2:40");
    EXPECT_FALSE(spends("freeze"));

    // A new level starts with a running clock and may be frozen again.
    start();
    wait(1s);
    EXPECT_EQ(text_of("time_txt"), "Time 2:59");
    EXPECT_TRUE(spends("freeze"));
}

TEST_F(Bonuses, ATorchEndsTheDarknessAndGreysItsButtonOnEveryKindOfLevel) {
    start();
    // A lit level has neither a torch button nor anything for show_torch to do.
    EXPECT_FALSE(find("button_torch"));
    EXPECT_FALSE(play->show_torch());
    for (const char* type : {"hidden1", "hidden2", "hidden3"}) {
        record = {.type = type, .visible_elems = 3, .dark = true};
        start();
        runtime.stage.pointer_move({100, 200});
        EXPECT_EQ(find("mask_circle")->position(), (Point{100, 200}));
        EXPECT_TRUE(spends("torch"));
        // The button must refuse at once, while the darkness is still fading, or a second torch
        // would be wasted.
        EXPECT_FALSE(spends("torch")) << type;
        wait(2100ms);
        EXPECT_FALSE(find("mask_circle"));
        EXPECT_EQ(sounds.back(), "torch_animate");
    }
}

TEST_F(Bonuses, WithNoneLeftAButtonLeadsToItsShop) {
    // Replaces the whole stock, so the bomb and the torch have none left.
    user.bonuses = {{"freeze", 3}};
    user.torch_hint = record.dark = true;
    start();
    tap("button_bomb");
    ASSERT_EQ(window_ids(), Names{"buy_bonus_packs"});
    EXPECT_EQ(windows[0].bonus_id, "bomb");
    EXPECT_EQ(windows[0].center_pt, game_data.level_center()) << "clear of the side panel";

    EXPECT_TRUE(find("buy_label"));
    tap("button_torch");
    // The torch opens no window: its tap asks the platform for the purchase directly.
    EXPECT_EQ(api.purchases, Names{game_data.shop_item_of_type("torch")->item_id});
    utils.forget_purchases();
    EXPECT_TRUE(play->show_torch());
    EXPECT_FALSE(play->show_torch());
    // The torch is lit by now, so this tap must not lead to a second purchase.
    spends("torch");
    EXPECT_THAT(api.purchases, SizeIs(1));
}

TEST_F(Bonuses, AFreezeBoughtForImmediateUseHoldsTheClock) {
    start();
    play->bonus_use({.bonus_id = "freeze"});
    wait(3s);
    EXPECT_EQ(text_of("time_txt"), "Time 3:00");
}

TEST_F(Bonuses, StandaloneBonusesRechargeOnceEvenAcrossLevels) {
    game_data.standalone.active = true;
    user.bonuses["freeze"] = 1;
    start();
    EXPECT_FALSE(find("coins_txt"));
    EXPECT_TRUE(spends("freeze"));
    wait(5s);
    start();
    play->update_bonuses();
    // The stock is empty here, and in standalone play the tap opens no shop.
    spends("freeze");
    EXPECT_THAT(windows, IsEmpty());
    // The freeze was spent 5 seconds earlier, so this stops at 14.9 seconds and the next wait at
    // 15.1. The recharge takes 15 seconds in all; the new level, the update and the tap neither
    // restart it nor add a second one.
    wait(9900ms);
    EXPECT_EQ(user.bonus_count("freeze"), 0);
    wait(200ms);
    EXPECT_EQ(text_of("button_freeze.amount"), "1");

    EXPECT_TRUE(spends("freeze"));
    play->destroy();
    // After the level is gone, an update must not set a timer going again. The 20 seconds are
    // longer than a recharge, yet the bonus is credited only when the next level starts.
    play->update_bonuses();
    wait(20s);
    EXPECT_EQ(user.bonus_count("freeze"), 0);
    start();
    EXPECT_EQ(user.bonus_count("freeze"), 1);
}

TEST_F(Bonuses, ATooltipNeedsThePointerToRest) {
    start();
    runtime.stage.pointer_move(point_of("button_bomb"));
    // Nothing shows at 450 ms and the text is there at 550 ms. Moving away removes it without a
    // wait.
    wait(450ms);
    EXPECT_FALSE(find("hint_holder.txt"));
    wait(100ms);
    EXPECT_THAT(text_of("hint_holder.txt"), StartsWith("Bomb"));
    runtime.stage.pointer_move(empty_spot);
    EXPECT_FALSE(find("hint_holder.txt"));
}

TEST_F(Bonuses, AnIdlePlayerIsHelpedOnceALevel) {
    start();
    wait(29s);
    // A find starts the idle time again, so the 58 seconds in total bring no help; 31 seconds
    // after the find they do.
    find_next();
    wait(29s);
    EXPECT_THAT(windows, IsEmpty());
    wait(2s);
    play->resume_game();
    // As long as the first wait again, but the help of this level has been used, so there is still
    // one window.
    wait(31s);
    EXPECT_EQ(window_ids(), Names{"hint"});

    level_id = 4;
    start();
    wait(31s);
    EXPECT_THAT(windows, IsEmpty());
    // On this level the help is a mark on a thing instead of a window.
    EXPECT_EQ(marks(), 1u);
}

}  // namespace
}  // namespace vantrel::test
