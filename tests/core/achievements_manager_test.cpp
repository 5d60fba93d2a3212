/*
 * Drives the achievements manager through its updates and watches which pop-ups it asks for, where
 * they stand and which counts it stores. The fixture is itself the AchievementClips that the
 * manager gets: it notes each id for which a pop-up is made, and reports as open whatever
 * rectangles a test puts in windows. Setting windows tells the manager nothing; a pop-up that is
 * already showing or waiting reacts once windows_changed is called. Time passes through wait, so
 * the pauses in the tests are measured against the slide and the stay of a pop-up.
 */
#include "support/services_test.h"

namespace vantrel::test {
namespace {

struct Achievements : ServicesTest, AchievementClips {
    Achievements() {
        log_in_locally();
        game_data.achievements = {
            {"1", {.kind = "items", .amount = 1}},
            {"2", {.kind = "items", .amount = 2}},
            {"3", {.kind = "items", .amount = 3}},
            {"4", {.kind = "level_time", .amount = 100, .descent = true}},
        };
        // The achievements are in place before the manager is handed the fixture and the stage.
        achievements.update_manager(*this, runtime.stage.root());
    }

    ClipPtr get_achievement_window() override { return runtime.library.make("AchievementWindow"); }
    ClipPtr get_achievement(const std::string& id) override {
        announced.push_back(id);
        return runtime.library.make_area({{0, 0, 10, 10}});
    }
    std::vector<Rect> window_areas() const override { return windows; }

    /// Where the pop-up of a new achievement stands once it has slid in.
    Rect announce() {
        // The table is replaced by a single achievement one item above the present count, so the
        // next step of one reaches it and nothing else. With two pop-ups announced so far, the id
        // is "new2".
        const std::string id = "new" + std::to_string(announced.size());
        game_data.achievements = {{id, {.kind = "items", .amount = user.achievement_count("items") + 1}}};
        achievements.update_achievement({.kind = "items", .amount = 1, .delta = true});
        wait(300ms);
        return popup_bounds();
    }
    Rect popup_bounds() const { return find("achievement_holder")->parent()->stage_bounds(); }

    int count_after(const AchievementUpdate& update, const std::string& kind) {
        achievements.update_achievement(update);
        // Reads the stored record rather than the one in memory, so it also shows that the update
        // was saved. A kind that has no amount gives -1.
        return stored_record()["achievements"][kind].value("amount", -1);
    }

    Names announced;
    std::vector<Rect> windows;
};

TEST_F(Achievements, PopUpsComeOnceEachTheLastQueuedFirst) {
    // One step of three reaches the first three achievements together. The first shows at once and
    // the other two queue, to be taken from the back: 3, then 2. The later step to four items must
    // not announce any of them again.
    achievements.update_achievement({.kind = "items", .amount = 3, .delta = true});
    wait(3200ms);
    EXPECT_EQ(announced, Names{"1"});
    wait(500ms);
    tap("achievement_holder");
    achievements.update_achievement({.kind = "items", .amount = 1, .delta = true});
    wait(10s);
    EXPECT_EQ(announced, (Names{"1", "3", "2"}));
    EXPECT_FALSE(find("achievement_holder"));
}

TEST_F(Achievements, APopUpStaysAtTheLeftEdgeAndMakesWayForTheWindowsWhereTheStageHasRoom) {
    const Rect usual = announce();
    EXPECT_EQ(usual.x, find("achievement_holder")->parent()->local_bounds().x);
    tap("achievement_holder");

    const Rect level_window = Rect::between(140, 48, 700, 580);
    const Rect low_window = Rect::between(140, 220, 700, 760);
    // The first window begins where the pop-up ends, so nothing has to move. The second leaves
    // room below it, with a gap of 8. The third begins at 220, so the pop-up goes above it with
    // its lower edge at 212.
    const struct {
        std::vector<Rect> windows;
        double top;
    } cases[] = {
        {{Rect::between(usual.right(), 0, 1024, 768)}, usual.y},
        {{level_window}, level_window.bottom() + 8},
        {{low_window}, low_window.y - 8 - usual.height},
    };
    for (const auto& [open, top] : cases) {
        windows = open;
        const Rect popup = announce();
        EXPECT_DOUBLE_EQ(popup.y, top) << "under a window at " << open.front().y;
        EXPECT_EQ(popup.x, usual.x);
        tap("achievement_holder");
    }

    // Here the pop-up is already showing when the window opens, so it has to move instead of
    // starting in the free place.
    windows.clear();
    announce();
    windows = {level_window};
    achievements.windows_changed();
    wait(300ms);
    EXPECT_DOUBLE_EQ(popup_bounds().y, level_window.bottom() + 8);
}

TEST_F(Achievements, WhereTheWindowsLeaveNoRoomAPopUpWaitsForThemToClose) {
    // The place below the first window lies under the second, and the place above the second lies
    // under the first, so the pair leaves a pop-up nowhere to go.
    const std::vector<Rect> no_room{Rect::between(140, 48, 700, 580), Rect::between(140, 220, 700, 760)};
    const auto windows_close = [&] {
        windows.clear();
        achievements.windows_changed();
    };

    // Reached under the windows: both wait, and come once they have closed, the last reached first.
    windows = no_room;
    achievements.update_achievement({.kind = "items", .amount = 1, .delta = true});
    achievements.update_achievement({.kind = "items", .amount = 1, .delta = true});
    wait(5s);
    EXPECT_FALSE(find("achievement_holder"));
    EXPECT_THAT(announced, ::testing::IsEmpty());
    windows_close();
    wait(7s);
    EXPECT_EQ(announced, (Names{"2", "1"}));

    // Showing when they open: it makes way, and comes back for its whole stay.
    announced.clear();
    const Rect usual = announce();
    windows = no_room;
    achievements.windows_changed();
    wait(300ms);
    EXPECT_FALSE(find("achievement_holder"));
    wait(5s);
    windows_close();
    // By now the pop-up has been made a second time, which is why its id is listed twice, and it
    // is back in its usual place.
    wait(2250ms);
    EXPECT_EQ(announced, (Names{"new0", "new0"}));
    EXPECT_EQ(popup_bounds(), usual);

    // Once its stay is over, it has been read, and making way ends it.
    wait(500ms);
    windows = no_room;
    achievements.windows_changed();
    wait(300ms);
    windows_close();
    wait(5s);
    EXPECT_EQ(announced.size(), 2U);
    EXPECT_FALSE(find("achievement_holder"));
}

TEST_F(Achievements, TheBestTimeIsTheLowest) {
    // 120 misses the limit of 100, 95 meets it and becomes the best, and 110 must not replace the
    // lower 95. With descent, an achievement is reached at or below its amount.
    for (const int seconds : {120, 95, 110})
        achievements.update_achievement(
            {.kind = "level_time", .amount = seconds, .best_value = AchievementUpdate::Best::descent});
    EXPECT_EQ(user.achievement_count("level_time"), 95);
    EXPECT_EQ(announced, Names{"4"});
}

TEST_F(Achievements, AStreakCountsEachLevelOnceAndBreaksOnAnUnfinishedOne) {
    // Each play reports a start and then a win. A start that no win follows is what breaks the
    // streak, so the lone start below puts level 4 back at 1.
    const auto play = [&](int level) {
        achievements.update_achievement({.level_start = true});
        return count_after({.kind = "win", .level_id = level}, "win");
    };
    EXPECT_EQ(play(2), 1);
    EXPECT_EQ(play(2), 1);
    EXPECT_EQ(play(3), 2);
    achievements.update_achievement({.level_start = true});
    EXPECT_EQ(play(4), 1);
}

TEST_F(Achievements, DaysAndMinutesCountUnbrokenStretches) {
    // Each pause is added to the one before, so the visits fall at hours 0, 20, 30 and 79. The
    // last gap of 49 hours starts the count again at 1.
    for (const auto& [later, want_days] : {std::pair{0h, 1}, {20h, 2}, {10h, 2}, {49h, 1}}) {
        host.wall_clock += later;
        EXPECT_EQ(count_after({.kind = "playdays"}, "playdays"), want_days);
    }
    // Minutes follow the runtime's clock, not the wall clock used for days. Gaps of 4 and 5
    // minutes add up to 9, and a gap of 6 breaks the stretch and sets the count to 0.
    for (const auto& [later, want_minutes] : {std::pair{0min, 0}, {4min, 4}, {5min, 9}, {6min, 0}}) {
        runtime.advance_to(runtime.now() + later);
        EXPECT_EQ(count_after({.kind = "playtime"}, "playtime"), want_minutes);
    }
}

}  // namespace
}  // namespace vantrel::test
