#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/achievements_manager.h"
#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "core/game_utils.h"
#include "core/loading_indicator.h"
#include "core/screen_manager.h"

namespace vantrel {

/// The shell: it owns the services and the adapter, shows the download and the start screen, runs the start-up
/// chain after the log-in, and from then on routes what the platform reports. A location derives from it.
class Main : public Widget {
public:
    /// Null until the game has taken the start screen's place.
    ScreenManager* screen_manager() const { return game_shown_ ? game_.get() : nullptr; }

protected:
    /// Creates the services; the local store is open from here on.
    explicit Main(GameData& shared);
    /// Takes the adapter and starts the run.
    void start(std::unique_ptr<PlatformApi> adapter);

    virtual std::unique_ptr<ScreenManager> get_game() = 0;
    /// Shows the first screen.
    virtual void start_game(ScreenManager& game) = 0;

private:
    void listen_to_adapter();
    void listen_to_game();
    void follow_download();
    void show_start_screen();
    bool offers_login() const;
    void refresh_buttons();
    void login_complete();
    void build_screens();
    void show_game();
    void count_coins(int delta);
    void check_banners();
    void measure_screen();

    GameUtils utils_;
    AchievementsManager achievements_;
    DataManager data_;
    AudioManager audio_;
    LoadingIndicator indicator_;
    std::unique_ptr<PlatformApi> adapter_;
    std::unique_ptr<ScreenManager> game_;
    /// Whom the game has started for; a log-in that answers later cannot change that.
    std::optional<LoadingParams> player_;
    bool game_shown_ = false;
    Task download_;
};

}  // namespace vantrel
