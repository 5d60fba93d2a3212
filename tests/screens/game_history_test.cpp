/*
 * Runs the story screen through its table of pages and checks when pages turn and when the end is
 * reported. start_history() shows the first page, and the timer or a tap moves on until
 * HISTORY_FINISHED, whose ids the fixture gathers in `finished`.
 */
#include "screens/game_history.h"

#include "support/services_test.h"

namespace vantrel::test {
namespace {

class Story : public ServicesTest {
protected:
    Story() {
        log_in_locally();
        runtime.stage.root()->add(story.view());
        story.on(scope, HISTORY_FINISHED,
                 [this](const HistoryParams& params) { finished.push_back(params.history_id); });
    }

    // Story 0 in English, the language of the tests that don't set another.
    const std::vector<std::string>& opening() { return game_data.history["vantrel"]["0"]["EN"]; }
    std::string page() const { return text_of("histories.txt"); }

    GameHistory story{game_data};
    std::vector<int> finished;
};

TEST_F(Story, ExactlyTheStoriesOfTheTableHaveAnIllustration) {
    std::optional<bool> exists;
    story.on(scope, HISTORY_CHECKED, [&](const HistoryCheck& check) { exists = check.show_history; });
    for (int id = 0; id < 70; ++id) {
        exists.reset();
        story.check_history({id});
        EXPECT_FALSE(exists) << "the answer waits for the next frame";
        // One frame, after which the answer must have come.
        wait(20ms);
        EXPECT_EQ(exists, game_data.history["vantrel"].contains(std::to_string(id))) << id;
    }
}

TEST_F(Story, TurnsItsPagesEverySixSecondsOrOnATap) {
    story.start_history({0});
    wait(5900ms);
    EXPECT_EQ(page(), opening()[0]);
    wait(3s);
    // 8.9 s in, the timer has turned one page; the second turn is due at 12 s.
    EXPECT_EQ(page(), opening()[1]);
    tap("event_dispatcher");
    wait(5900ms);
    // The tap restarted the six seconds. On the old timer this page would have gone at 12 s, and
    // 14.8 have passed.
    EXPECT_EQ(page(), opening()[2]);
    EXPECT_TRUE(finished.empty());
    wait(200ms);
    tap("event_dispatcher");
    EXPECT_EQ(finished, std::vector{0});

    story.start_history({0});
    wait(20ms);
    EXPECT_EQ(page(), opening()[0]);
}

TEST_F(Story, ShowsEveryPageInThePlayersLanguage) {
    for (const auto& [id, record] : game_data.history["vantrel"]) {
        user.lang = "ru";
        story.start_history({std::stoi(id)});
        wait(20ms);
        for (const std::string& text : record.at("RU")) {
            EXPECT_EQ(page(), text);
            // One tap for each page, so the last of them ends the story.
            tap("event_dispatcher");
        }
        EXPECT_EQ(finished.back(), std::stoi(id));
    }
}

TEST_F(Story, NothingOfAStoryOutlivesItsEnd) {
    story.start_history({0});
    wait(200ms);
    tap("button_skip");
    wait(20s);
    // The skipped story's timer must not turn the page any more.
    EXPECT_EQ(page(), opening()[0]);

    story.start_history({11});
    // Story 11 is cut off without reporting an end, so its id is missing below.
    story.destroy();
    wait(20s);
    story.start_history({1});
    wait(20ms);
    // Story 1 reports its end within a frame, without a tap.
    EXPECT_EQ(finished, (std::vector{0, 1}));
}

}  // namespace
}  // namespace vantrel::test
