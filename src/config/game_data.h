#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/tables.h"
#include "engine/runtime.h"

namespace vantrel {

class AchievementsManager;
class AudioManager;
class DataManager;
class GameUtils;
class PlatformApi;

/// Who the player is, and how the game server and the social network are reached.
/// The session keys must never be traced, stored or reported.
struct LoadingParams {
    static constexpr const char* local_player = "0";

    /// "none", "ok" or "fb".
    std::string net_id = "none";
    std::string user_id = local_player;
    std::optional<std::string> php_url;
    std::string app_id;
    std::string session_key;
    std::string auth_sig;
    std::string api_server;
    std::string apiconnection;
    std::string session_secret_key;
    std::string refplace;
    std::string referer;
    std::string notif_id;
    std::string effective_width;
    std::string game_height;
    /// The Facebook app requests that have brought the player here, separated by commas.
    std::optional<std::string> request_ids;

    bool has_account() const { return user_id != local_player; }
};

/// The player or a friend, as their network describes them.
struct UserInfo {
    std::string user_id;
    std::string first_name;
    std::string last_name;
    std::string gender;
    std::string url_profile;
    std::string pic_big;
    std::string pic_small;
    std::string age;
    std::optional<std::string> locale;
};

/// The state that every component shares for the whole run: the settings, extended by what the run adds to them.
struct GameData : Config {
    explicit GameData(Runtime& engine) : Config(built_in_config()), runtime(engine) {}
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    Runtime& runtime;
    std::string location_id;
    /// False where tables, icons, sounds and scenes come by address.
    bool embedded_content = true;
    /// The latest screens and windows, newest first, for error reports.
    std::vector<std::string> stack{"init"};

    // The services. The shell owns them, and sets these before anything else runs.
    GameUtils* utils = nullptr;
    AchievementsManager* achievements_manager = nullptr;
    DataManager* data_manager = nullptr;
    AudioManager* audio_manager = nullptr;
    PlatformApi* platformApi = nullptr;

    LoadingParams loading_params;
    /// Empty until the `DataManager` has loaded it.
    UserData user_data;
    std::map<std::string, UserInfo> users_info;
    std::vector<std::string> friends_ids;
    std::vector<std::string> invitable_friends;

    // The content; the first key of the maps is the location id.
    std::map<std::string, std::vector<LevelRecord>> levels;
    std::map<std::string, std::vector<LevelNameRecord>> level_names;
    std::map<std::string, std::map<std::string, HistoryRecord>> history;
    std::map<std::string, AchievementRecord> achievements;
    PhraseTable language;
    std::vector<PicturePtr> level_icons;

    /// The levels of this location.
    const std::vector<LevelRecord>& location_levels() { return levels[location_id]; }
    /// The number of levels passed in a location, which is also the index of the next one to pass.
    int passed_count(const std::string& location) const;
    int passed_count() const { return passed_count(location_id); }
    bool is_first_location(const std::string& location) const;
    /// Whether the player has not paid, and has come far enough for the advert.
    bool may_advertise(const AdRule& rule) const;
    /// The player's language in lower case, or the first of `langs` while that one is not offered.
    std::string shown_language() const;
    /// The same as the tables key it: "EN".
    std::string table_language() const;
    /// The wall clock, to the nearest second since 1970.
    std::int64_t now_in_seconds() const { return (runtime.host.clock.since_1970() + 500ms) / 1s; }
    Point stage_center() const { return {dim.W / 2, dim.H / 2}; }
    /// The middle of a level's picture area.
    Point level_center() const { return {dim.imageW / 2, dim.imageH / 2}; }
};

}  // namespace vantrel
