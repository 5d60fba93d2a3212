#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/screen_manager.h"
#include "scene/level_content.h"

namespace vantrel {

class GameHistory;
class GameLeftRating;
class GameMap;
class GamePlay;
class GameWindows;

/// The screen manager. It owns the map, the level screen, the story pages, the windows and the rating panel, stacks
/// them in layers, switches between map and level, and routes their events to each other, to the services and to
/// the shell. It also carries out what the platform reports: purchases, invitations and gifts.
class Game final : public ScreenManager {
public:
    Game(GameData& shared, Minigames minigames);
    ~Game() override;

    void load_global_resources(Action on_complete) override;
    void create_basic_objects() override;
    void update_user_data(Action on_complete) override;
    void show_map(const SceneParams& params) override;
    void users_info_loaded() override;

    void purchase_complete(const PurchaseResult& purchase) override;
    void purchase_failed(const PurchaseResult& purchase) override;
    void friends_invited(const FriendsParams& friends) override;
    void friends_notificated(const FriendsParams& friends) override;

    void update_coins(const CoinsParams& params) override;
    void update_energy() override;
    void refill_failed() override;
    void update_language() override;
    void achievement_shown() override;

    /// Opens a window and pauses the screens beneath it.
    void show_window(const WindowParams& params);
    void show_scene(const SceneParams& params);

    /// Whether the current screen is a level, and not the map.
    bool in_level() const;
    bool story_shown() const { return !history_layer_->children().empty(); }
    const GameWindows& windows() const { return *windows_; }
    const GamePlay& game_play() const { return *play_; }

private:
    void route_common(EventSource& child);
    void route_screens();
    void route_windows();
    void add_rating_panel();
    void adopt_network_language();

    void load_level(SceneParams params);
    void fade_into_level(const SceneParams& params);
    void enter_level(const SceneParams& params);
    /// Back on the map, with the energy that the start spent, and a word to the player.
    void level_not_opened(const SceneParams& map_params);
    void show_history(const HistoryParams& params);
    void history_finished(const HistoryParams& params);
    void request_advert(const std::string& ad_id);

    void deliver(const std::string& item_type, int amount);
    void pay_out_keys(int keys);
    void trace_unawaited(const PurchaseResult& purchase);
    void show_notice(WindowParams notice);
    void show_waiting_notice();
    void play(const std::string& sound_name);

    Minigames minigames_;
    /// Everything but the rating panel, which it shrinks to make room for.
    ClipPtr screens_;
    ClipPtr main_layer_;
    ClipPtr history_layer_;
    ClipPtr dark_layer_;

    std::unique_ptr<GameMap> map_;
    std::unique_ptr<GameHistory> history_;
    std::unique_ptr<GamePlay> play_;
    std::unique_ptr<GameWindows> windows_;
    std::unique_ptr<GameLeftRating> rating_;

    /// Notices that wait for the windows at the end of a level to close.
    std::deque<WindowParams> notices_;
    /// The load and the fade of the level that is starting.
    Scope level_switch_;
};

}  // namespace vantrel
