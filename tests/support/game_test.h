#pragma once

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "config/game_data.h"
#include "engine/json.h"
#include "support/engine_test.h"

namespace vantrel::test {

/// The whole game, played with the pointer.
class GameTest : public EngineTest {
protected:
    /// Starts the program with `options`, and leaves it on its start screen.
    void launch();
    /// Launches and skips the log-in. `record` holds the fields that differ from a new player's.
    void start(const Json& record = Json::object());
    /// The fields of a player who has passed so many levels with three stars each.
    static Json passed(int levels);

    /// From the map: starts the centred level, skips its story, and closes its opening windows.
    void enter_level();
    /// Finds everything, uses the tool, and waits for the first window of the win.
    void win_level();
    /// Waits out the newest window's pop-in, and taps its button.
    void press(const std::string& button);
    /// Closes one window after the other until none is left.
    void close_windows();

    inspect::State state() const { return inspect::state(*app); }
    Names windows() const { return state().windows; }
    std::vector<inspect::FoundThing> things() const { return inspect::things(*app); }
    GameData& game_data() const { return app->game_data(); }
    UserData& user() const { return game_data().user_data; }
    Json stored_record() const { return Json::parse(host.store.values.at("info")); }

    AppOptions options;
    std::optional<App> app;

private:
    void take_next_thing(bool& tool_applied);
};

}  // namespace vantrel::test
