#pragma once

// The events that cross from one subsystem to another, and their params. An event that stays inside a subsystem
// is declared beside its sender. Points are stage coordinates.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/user_data.h"
#include "engine/geometry.h"
#include "utils/extended_event.h"

namespace vantrel {

enum class AudioKind { sound, music };

/// Every command that is set runs, in the order in which they stand here.
struct SoundCommand {
    bool play = false;
    bool stop = false;
    bool stop_all = false;
    /// Applies the player's current volume of `audio_kind`.
    bool mute = false;
    bool pause_music = false;
    bool resume_music = false;

    std::string sound_name;
    bool loop = false;
    /// What `stop` picks its sounds by.
    std::string sound_type = "default";
    AudioKind audio_kind = AudioKind::sound;
    /// How long `stop` fades out first.
    Duration timeout{};
};

struct AchievementUpdate {
    enum class Best { descent, ascent };

    std::string kind = "none";
    int amount = 0;
    /// With the kinds "win" and "missclick".
    int level_id = 0;
    // At most one of these.
    bool delta = false;
    std::optional<Best> best_value;
    bool level_start = false;
    bool level_failed = false;
    bool clean_playtime = false;
};

/// Asks for a window. Each window reads the keys that are its own.
struct WindowParams {
    std::string window_id;
    /// Where the window's origin goes; the stage's centre when absent.
    std::optional<Point> center_pt;
    /// The alpha of the overlay beneath the window.
    double transparency = 0.35;
    std::optional<int> level_id;

    // A level's result.
    int time_score = 0;
    int stars = 0;
    int total_score = 0;
    /// Where prizes fly: "coins", "hint", "bomb", "freeze" and "torch".
    std::map<std::string, Point> pts;
    /// The level has been passed for the first time.
    bool show_bonus = false;
    ClipPtr final_item;
    int items_left = 0;

    // Help inside a level.
    std::string hint_id;
    Point arrow_pt;
    ClipPtr info_content;

    // Shops and offers.
    std::string bonus_id;
    Duration timeout{};

    // Friends.
    std::vector<std::string> random_friends;
    RatingEntry send_gift_user;
    RatingEntry receive_gift_user;
    int bonus = 0;
};
using LevelResult = WindowParams;

struct SceneParams {
    /// "MAP", "GAMEPLAY" or "HISTORY".
    std::string scene_id;
    int level_id = 0;
    std::string location_id;
    /// The level's new scene, added by the screen manager.
    ClipPtr level_content;
    std::optional<int> history_id;
    /// The story is the closing one.
    bool last_scene = false;
    /// The carousel scrolls to the first level not yet passed.
    bool scroll = false;
    /// The map keeps the sounds that are playing.
    bool no_music = false;
};

struct HistoryParams {
    int history_id = 0;
    bool last_scene = false;
};

struct LevelParams {
    int level_id = 0;
};

struct BonusParams {
    std::string bonus_id;
    /// The centre of the button that it was used from.
    std::optional<Point> pt;
};

/// `score` is stored and shown; `delta_score` is shown on top of the stored score.
struct ScoreParams {
    std::optional<int> score;
    std::optional<int> delta_score;
};

struct CoinsParams {
    /// The running value of a count; absent for the player's coins.
    std::optional<double> coins;
};

struct CoinsCount {
    int delta_coins = 0;
};

struct AdParams {
    std::string ad_id;
};

struct LoadingProgress {
    std::optional<int> percents;
};

struct LoadedParams {
    /// The number of counted loads that have ended.
    int amount = 0;
};

inline constexpr EventType<SoundCommand> SOUND_EVENT{"SOUND_EVENT"};
inline constexpr EventType<AchievementUpdate> UPDATE_ACHIEVEMENT{"UPDATE_ACHIEVEMENT"};
inline constexpr EventType<> ACHIEVEMENT_SHOWN{"ACHIEVEMENT_SHOWN"};

inline constexpr EventType<LoadingProgress> LOADING{"LOADING"};
inline constexpr EventType<> ADD_LOADING{"ADD_LOADING"};
inline constexpr EventType<LoadedParams> LOADED{"LOADED"};

inline constexpr EventType<SceneParams> SHOW_SCENE{"SHOW_SCENE"};
inline constexpr EventType<HistoryParams> CHECK_HISTORY{"CHECK_HISTORY"};
inline constexpr EventType<HistoryParams> SHOW_HISTORY{"SHOW_HISTORY"};

inline constexpr EventType<WindowParams> SHOW_WINDOW{"SHOW_WINDOW"};
inline constexpr EventType<WindowParams> SHOW_SUPER_DEAL{"SHOW_SUPER_DEAL"};
inline constexpr EventType<> PAUSE_GAME{"PAUSE_GAME"};
inline constexpr EventType<> UNPAUSE_GAME{"UNPAUSE_GAME"};
inline constexpr EventType<> WINDOW_CLOSED{"WINDOW_CLOSED"};

inline constexpr EventType<CoinsParams> UPDATE_COINS{"UPDATE_COINS"};
inline constexpr EventType<CoinsCount> COINS_COUNT{"COINS_COUNT"};
inline constexpr EventType<> UPDATE_ENERGY{"UPDATE_ENERGY"};
inline constexpr EventType<> UPDATE_BONUS{"UPDATE_BONUS"};
inline constexpr EventType<ScoreParams> UPDATE_SCORE{"UPDATE_SCORE"};
inline constexpr EventType<> UPDATE_RATING{"UPDATE_RATING"};
inline constexpr EventType<> UPDATE_LANGUAGE{"UPDATE_LANGUAGE"};
inline constexpr EventType<> UPDATE_MENU{"UPDATE_MENU"};
inline constexpr EventType<LevelParams> UPDATE_LEVEL_ITEMS{"UPDATE_LEVEL_ITEMS"};

inline constexpr EventType<BonusParams> BONUS_USE{"BONUS_USE"};
inline constexpr EventType<> SHOW_HINT{"SHOW_HINT"};
inline constexpr EventType<LevelParams> UNLOCK_LEVEL{"UNLOCK_LEVEL"};
inline constexpr EventType<LevelParams> REPLAY_LEVEL{"REPLAY_LEVEL"};

inline constexpr EventType<AdParams> ADS_SHOW{"ADS_SHOW"};
inline constexpr EventType<> SHOW_TOP_BOTTOM_BANNER{"SHOW_TOP_BOTTOM_BANNER"};

}  // namespace vantrel
