#pragma once

#include <optional>

#include "screens/map_controls.h"
#include "screens/map_manager.h"
#include "screens/time_limited_offer.h"
#include "screens/user_energy.h"

namespace vantrel {

/// The screen between levels: the carousel, the player's energy, coins and achievements, and the buttons round
/// them. It starts levels, and offers at most one pop-up on each visit.
///
/// Sends SHOW_SCENE, SHOW_WINDOW, SHOW_SUPER_DEAL, SHOW_HISTORY, UPDATE_ENERGY, UPDATE_ACHIEVEMENT and SOUND_EVENT.
class GameMap final : public Widget {
public:
    explicit GameMap(GameData& shared);

    /// Builds the carousel and fills the counters. Called once, when the tables and the player record are there.
    void update_user_data(const Action& on_complete);
    /// Opens a visit, and ends any level start that is still under way.
    void show_map(const SceneParams& params);
    /// Ends the visit.
    void destroy();
    void pause_game() { set_paused(true); }
    void resume_game() { set_paused(false); }
    /// Brings back the controls that made way for a story.
    void display_smooth() { controls_.bring_back(); }

    void update_coins(const CoinsParams& params);
    void update_energy();
    void refill_failed();
    void update_language();
    void unlock_level(int level_id) { carousel_.unlock_level(level_id); }
    /// Every tile for a negative index.
    void update_level_items(int level_id) { carousel_.update_level_items(level_id); }
    /// Starts a level again from inside it, with the checks and the price of any start.
    void replay_level(int level_id);
    void offer_purchased() { offer_.offer_purchased(); }
    void achievement_shown();

private:
    void wire_buttons();
    void wire_widgets();
    void set_paused(bool paused);
    void update_dragging();
    void write_achievements();

    /// Whether something may open over the map unasked.
    bool at_leisure() const { return map_active_ && !starting_; }
    void open_window(WindowParams params, const char* sound_name = nullptr);
    Action choose_pop_up();
    std::optional<WindowParams> draw_invitation();
    std::optional<WindowParams> draw_gift();

    void start_level(int level_id);
    void set_starting(bool starting);
    void spend_energy(int level_id);
    void fly_heart(int level_id);
    void enter_level(int level_id);

    MapControls controls_;
    MapManager carousel_;
    UserEnergy energy_;
    TimeLimitedOffer offer_;
    ClipPtr block_overlay_;

    bool map_active_ = false;
    /// A window is open over the map.
    bool paused_ = false;
    /// The carousel is still scrolling to the level that this visit opens on.
    bool arriving_ = false;
    /// From the tap on a level until it is refused or fails, or else until the next visit.
    bool starting_ = false;
    Task pop_up_;
    Scope request_;
};

}  // namespace vantrel
