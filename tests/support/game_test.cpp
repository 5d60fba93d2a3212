/*
 * Plays the game through its screens, from a stored record to a won level, with taps and drags on
 * what the app shows. Launching replaces the app but keeps the runtime and the store, so a test
 * can start again on what was saved. An ASSERT in these helpers ends the helper and not the test
 * that called it.
 */
#include "support/game_test.h"

namespace vantrel::test {

void GameTest::launch() {
    app.reset();
    app.emplace(runtime, options);
    wait(100ms);
}

void GameTest::start(const Json& record) {
    app.reset();
    // An empty record leaves the store as it is, so a second start goes on with what the first one
    // saved.
    if (!record.empty()) host.store.values["info"] = record.dump();
    launch();
    if (find("button_skip_login")) tap("button_skip_login");
    ASSERT_TRUE(wait_until([&] { return state().screen == "MAP"; }));
    wait(100ms);
}

Json GameTest::passed(int levels) {
    return {{"levels_passed", {{"vantrel", std::vector<Json>(levels, {{"stars", 3}, {"score", 100}})}}}};
}

void GameTest::enter_level() {
    const auto skip_story = [&] {
        if (!state().story) return;
        tap("button_skip");
        wait(2100ms);
    };
    skip_story();
    tap("button_play");
    ASSERT_TRUE(wait_until([&] { return state().screen == "GAMEPLAY"; })) << testing::PrintToString(windows());
    wait(1100ms);
    skip_story();
    close_windows();
}

void GameTest::press(const std::string& button) {
    wait(550ms);
    tap(button);
}

void GameTest::close_windows() {
    for (int closed = 0; !windows().empty(); ++closed) {
        ASSERT_LT(closed, 10) << "a window does not close: " << windows().back();
        press("button_close");
        wait(50ms);
    }
}

void GameTest::take_next_thing(bool& tool_applied) {
    const std::vector<inspect::FoundThing> left = things();
    const bool tool_found =
        std::none_of(left.begin(), left.end(), [](const auto& thing) { return thing.role == "tool"; });
    for (const inspect::FoundThing& thing : left) {
        // Targets wait until no tool is left to find. The first target then gets the tool dragged
        // from the inventory, and later ones are tapped.
        if (!thing.in_reach || (thing.role == "target" && !tool_found)) continue;
        if (thing.role == "target" && !std::exchange(tool_applied, true)) {
            wait(600ms);
            return drag(point_of("inventory_holder"), thing.point);
        }
        return tap(thing.point);
    }
}

void GameTest::win_level() {
    bool tool_applied = false;
    for (int turn = 0; windows().empty(); ++turn) {
        ASSERT_LT(turn, 300) << "the level is not won; things left: " << things().size();
        take_next_thing(tool_applied);
        wait(700ms);
    }
}

}  // namespace vantrel::test
