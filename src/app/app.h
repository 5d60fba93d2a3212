#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "scene/level_content.h"

namespace vantrel {

class Game;
class MainVantrel;
struct GameData;

/// How a build, a command line or a hosting page sets the game up.
struct AppOptions {
    /// Fixes the Android adapter. Otherwise the page parameters choose one.
    bool mobile = false;
    /// False where tables, icons, sounds and scenes come by address.
    bool embedded_content = true;
    /// The per-build override, as JSON text.
    std::optional<std::string> config_override;
    std::map<std::string, std::string> page_params;
    /// The mini-games that this build can play; none ships.
    Minigames minigames;
};

/// Throws RecordError where `App` would for this override, so that a host can tell before it opens a window.
/// Gives the places of what the game leaves out: keys that are no setting, and keys that their setting has not.
std::vector<std::string> check_override(const std::string& text);

/// The whole game on a runtime, which must outlive it. Destroying it is the orderly exit.
class App {
public:
    /// Throws RecordError for a bad override, and std::runtime_error when the local store cannot be had.
    App(Runtime& runtime, const AppOptions& options);
    ~App();

    /// How long an orderly exit may wait for the game server.
    static constexpr Duration farewell_time = 5s;

    /// What became of the changes that the game server was told of, when the game ends.
    enum class Farewell { saved, unreachable, late, refused };

    /// Begins the orderly exit. The host goes on running the runtime, without input, until `left()` or for
    /// `farewell_time`, and then destroys the App.
    void leave();
    /// Begins the exit of a game that another one takes over, which starts once this one has `left()`: as
    /// `leave`, but what fails waits in the local store for the next game instead of going again. The host
    /// waits up to `hand_over_time`.
    void hand_over();
    static const Duration hand_over_time;
    bool left() const;
    /// Whether the game server holds every change, or the local store does; or how the last one that it does
    /// not hold failed.
    Farewell farewell() const;
    /// The page that runs the game is being left, and may never run it again.
    void leave_page();

    GameData& game_data() const { return *game_data_; }
    /// Null until the game is past its start screen.
    Game* game() const;

private:
    std::unique_ptr<GameData> game_data_;
    std::unique_ptr<MainVantrel> shell_;
};

}  // namespace vantrel
