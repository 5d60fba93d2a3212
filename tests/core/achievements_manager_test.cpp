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
        achievements.update_manager(*this, runtime.stage.root());
    }

    ClipPtr get_achievement_window() override { return runtime.library.make("AchievementWindow"); }
    ClipPtr get_achievement(const std::string& id) override {
        announced.push_back(id);
        return runtime.library.make_area({{0, 0, 10, 10}});
    }

    int count_after(const AchievementUpdate& update, const std::string& kind) {
        achievements.update_achievement(update);
        return stored_record()["achievements"][kind].value("amount", -1);
    }

    Names announced;
};

TEST_F(Achievements, PopUpsComeOnceEachTheLastQueuedFirst) {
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

TEST_F(Achievements, TheBestTimeIsTheLowest) {
    for (const int seconds : {120, 95, 110})
        achievements.update_achievement(
            {.kind = "level_time", .amount = seconds, .best_value = AchievementUpdate::Best::descent});
    EXPECT_EQ(user.achievement_count("level_time"), 95);
    EXPECT_EQ(announced, Names{"4"});
}

TEST_F(Achievements, AStreakCountsEachLevelOnceAndBreaksOnAnUnfinishedOne) {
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
    for (const auto& [later, want_days] : {std::pair{0h, 1}, {20h, 2}, {10h, 2}, {49h, 1}}) {
        host.wall_clock += later;
        EXPECT_EQ(count_after({.kind = "playdays"}, "playdays"), want_days);
    }
    for (const auto& [later, want_minutes] : {std::pair{0min, 0}, {4min, 4}, {5min, 9}, {6min, 0}}) {
        runtime.advance_to(runtime.now() + later);
        EXPECT_EQ(count_after({.kind = "playtime"}, "playtime"), want_minutes);
    }
}

}  // namespace
}  // namespace vantrel::test
