/*
 * Checks how the level screen hosts a mini-game, with a tiny one registered under the type "taps".
 * The screen makes it through the factory handed to LevelTest, passes it the level, bonuses and
 * replays, and turns its progress, score and win messages into the bar, the windows and the stars.
 */
#include "scene/level_test.h"

namespace vantrel::test {
namespace {

using namespace ::testing;

/// The least of mini-games: each tap on its scene finishes one stage.
class TapThrough final : public LevelContent {
public:
    TapThrough(GameData& shared, ClipPtr scene, std::optional<bool> no_stars)
        : LevelContent(shared, std::move(scene)), no_stars_(no_stars) {}

    void update_content(const LevelInfo& level) override {
        stages_ = static_cast<int>(level.level_info.level_ids.size());
    }
    ClipPtr get_info_content() override { return library().make_layer(); }
    void start_level() override {
        // The whole scene listens, so a tap on any spot of it counts.
        view()->on(scope, Pointer::click, [this] { reach(done_ + 1); });
    }
    void bonus_click(const BonusParams& params) override {
        if (params.bonus_id == "skip") reach(stages_);
    }
    void replay_level() override { reach(0); }
    int get_items_left() const override { return stages_ - done_; }

private:
    void reach(int stage) {
        // Set before the messages go out, so that a listener asking for the items left gets the
        // new count.
        done_ = stage;
        send(UPDATE_PROGRESS, {done_});
        send(UPDATE_SCORE, {.score = done_});
        // The test is for equality, so a tap after the last stage sends no second win.
        if (done_ == stages_) send(SHOW_WIN, {.level_score = done_, .no_stars = no_stars_});
    }

    std::optional<bool> no_stars_;
    int stages_ = 0;
    int done_ = 0;
};

class Minigame : public LevelTest {
protected:
    Minigame()
        : LevelTest({{"taps", [this](GameData& shared, ClipPtr scene) {
                          // Reads the fixture's `no_stars` when a level is made, and the new
                          // mini-game keeps its own copy. It must not run while LevelTest is being
                          // built, since that member does not exist yet.
                          return std::make_unique<TapThrough>(shared, scene, no_stars);
                      }}}) {
        record = {.type = "taps", .time = 10, .level_ids = {"a", "b", "c"}};
        start_minigame();
    }

    void start_minigame() { start_on(runtime.library.make_area({.box = {0, 0, 840, 768}})); }

    /// What the next mini-game made says about the stars of its win.
    std::optional<bool> no_stars;
};

TEST_F(Minigame, OpensWithItsRulesShowsItsProgressAndCanBeReplayedAndWon) {
    EXPECT_EQ(window_ids(), Names{"level_info"});
    EXPECT_FALSE(find("button_hint"));
    tap(empty_spot);
    tap(empty_spot);
    // The frame is one more than the stages done: 3 after two taps, 1 after none.
    EXPECT_EQ(find("progress_bar")->frame(), 3);
    tap("button_replay");
    EXPECT_EQ(find("progress_bar")->frame(), 1);

    for (int i = 0; i < 3; ++i) tap(empty_spot);
    // Three stages score 3, and the 10 s left, with none spent, add 100.
    EXPECT_EQ(windows.back().total_score, 103);
    // The scene is 840 wide, so the bonus lies in the panel beside it.
    EXPECT_THAT(windows.back().pts.at("bomb").x, Gt(840));
    start_minigame();
    EXPECT_EQ(find("progress_bar")->frame(), 1);
}

TEST_F(Minigame, RunsOutOfTime) {
    tap(empty_spot);
    wait(10s);
    EXPECT_EQ(windows.back().window_id, "time_out");
    // One of the three stages was done.
    EXPECT_EQ(windows.back().items_left, 2);
}

TEST_F(Minigame, ABoughtSkipKeepsTheStarsAndAFreeOneDoesNot) {
    tap("button_skip");
    EXPECT_EQ(windows.back().window_id, "buy_bonus");
    EXPECT_EQ(windows.back().transparency, 0.9);
    // Stands for the purchase: the skip then finishes all stages at once.
    play->bonus_use({.bonus_id = "skip"});
    EXPECT_EQ(windows.back().stars, 3);

    game_data.standalone.active = true;
    start_minigame();
    // A standalone game has the skip for free, so the win comes without a purchase window.
    tap("button_skip");
    EXPECT_EQ(windows.back().window_id, "level_complete");
    EXPECT_EQ(windows.back().stars, 0);
}

TEST_F(Minigame, AWinThatSpeaksOfNoStarsHasNoneWhateverItSays) {
    const struct {
        std::optional<bool> no_stars;
        // A win that leaves `no_stars` empty gets stars by the time left; once it holds a value,
        // even false, there are none.
        int stars;
    } cases[] = {{std::nullopt, 3}, {false, 0}, {true, 0}};
    for (const auto& c : cases) {
        no_stars = c.no_stars;
        // The value must be set before this, as a mini-game already made keeps the old one.
        start_minigame();
        play->bonus_use({.bonus_id = "skip"});
        ASSERT_EQ(windows.back().window_id, "level_complete");
        EXPECT_EQ(windows.back().stars, c.stars) << &c - cases;
    }
}

}  // namespace
}  // namespace vantrel::test
