#pragma once

#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "scene/level_content.h"

namespace vantrel {

class GameHidden;
class RightPanel;
class TutorialManager;

/// The level screen. It runs one level at a time: it joins the level's content to the side panel and the tutorial,
/// lets a story and the opening windows come first, and turns a win or a time-out into its window.
///
/// Sends SHOW_WINDOW, SOUND_EVENT, UPDATE_ACHIEVEMENT, UPDATE_COINS, UPDATE_ENERGY, UPDATE_MENU, CHECK_HISTORY and
/// SHOW_HISTORY. Between levels every operation but `start_gameplay` is harmless.
class GamePlay final : public Widget {
public:
    explicit GamePlay(GameData& shared, Minigames minigames = {});
    ~GamePlay() override;

    /// Throws std::runtime_error when the scene cannot be played.
    void start_gameplay(const SceneParams& params);
    /// The answer to CHECK_HISTORY.
    void history_checked(bool show);
    /// The story has ended.
    void display_smooth();
    void window_closed();
    /// A window has opened over the level, or they have all closed. While the host covers the game, the level
    /// stays paused as beneath a window.
    void pause_game();
    void resume_game();
    /// Leaves the level, and ends everything that it started.
    void destroy();

    void update_score(const ScoreParams& params);
    void update_coins(const CoinsParams& params);
    void update_bonuses();
    void update_language();

    /// Applies a bonus that a shop has sold for immediate use.
    void bonus_use(const BonusParams& params);
    /// Gives a free hint in a moment.
    void show_hint();
    /// Lights a torch bought for money. False, doing nothing, when no dark and unlit level is being played.
    bool show_torch();

    std::vector<Thing> things() const;

private:
    void listen_to_panel();
    void create_content(const ClipPtr& scene);
    void listen_to_hidden();
    void start_tutorial();
    void start_sounds();
    void queue_opening_windows();
    bool special_pack_due();
    WindowParams rules_window() const;
    void start_level();
    /// Stops or starts the clock and the content, whatever holds them.
    void hold(bool held);
    void check_bonus_available(const std::string& bonus_id);
    void offer_hint();
    void end_play();
    void win(const WinParams& params);
    void time_out();

    Minigames minigames_;
    std::unique_ptr<RightPanel> panel_;
    Point panel_home_;
    /// The levels whose story has been told in this run.
    std::set<int> history_shown_;

    LevelInfo level_;
    std::unique_ptr<LevelContent> content_;
    /// The content, unless that is a mini-game.
    GameHidden* game_hidden_ = nullptr;
    std::unique_ptr<TutorialManager> tutorial_;
    std::deque<WindowParams> init_windows_;
    bool level_skipped_ = false;
    /// The level has been won or lost.
    bool decided_ = false;
    bool held_by_window_ = false;
    bool covered_ = false;
    Scope level_scope_;
};

}  // namespace vantrel
