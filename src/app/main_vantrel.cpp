/*
 * Assembles the settings for a run and starts the shell on them. The built-in values come first,
 * then the options and page parameters, then the override text, and only then does `start` take
 * over with the chosen adapter. The same merge also serves to check an override beforehand, on a
 * configuration that is thrown away.
 */
#include "app/main_vantrel.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "app/adapters.h"
#include "config/records_json.h"
#include "screens/game.h"

namespace vantrel {
namespace {

/// `unknown` hears of each key that is no setting, or no key of its setting, by its place: "energy_data.availabel".
void merge_override(Config& config, bool& embedded_content, const std::string& text,
                    const std::function<void(const std::string&)>& unknown) {
    const Json settings = parse_json(text);
    if (settings.is_discarded()) throw RecordError(json_refusal(text));
    if (!settings.is_object()) throw RecordError("not a JSON object");
    // Settings are merged one by one, so when a later one throws, the earlier ones are already in
    // `config`.
    for (const auto& setting : settings.items()) {
        if (setting.key() == "embedded_content") {
            if (!setting.value().is_boolean()) throw RecordError("\"embedded_content\" must be true or false");
            // An override can only switch embedded content off: true with false gives false, and
            // false with true stays false.
            embedded_content = embedded_content && setting.value().get<bool>();
        } else {
            for (const std::string& place : replace_setting(config, setting.key(), setting.value())) unknown(place);
        }
    }
}

}  // namespace

MainVantrel::MainVantrel(GameData& shared, const AppOptions& options) : Main(shared), minigames_(options.minigames) {
    game_data.location_id = get_location_id();
    // Must precede the merge, which combines the override with the value found here.
    game_data.embedded_content = options.embedded_content;
    std::unique_ptr<PlatformApi> adapter = make_platform_api(game_data, options);
    if (options.config_override) {
        // An unknown key is traced and the start goes on; only a malformed override throws.
        merge_override(game_data, game_data.embedded_content, *options.config_override, [this](const std::string& key) {
            game_data.runtime.trace("override: \"" + key + "\" is no setting");
        });
    }
    start(std::move(adapter));
}

// Needs no runtime, as it merges into a scratch configuration and collects the unknown places
// instead of tracing them.
std::vector<std::string> check_override(const std::string& text) {
    Config config = built_in_config();
    bool embedded_content = true;
    std::vector<std::string> unknown;
    merge_override(config, embedded_content, text, [&](const std::string& key) { unknown.push_back(key); });
    return unknown;
}

std::unique_ptr<ScreenManager> MainVantrel::get_game() {
    return std::make_unique<Game>(game_data, minigames_);
}

void MainVantrel::start_game(ScreenManager& game) {
    constexpr int opening_story = 0;
    // Story 0 is a real id, so having no story to show is nullopt and not 0.
    game.show_map({.history_id = game_data.passed_count() == 0 ? std::optional(opening_story) : std::nullopt});
}

}  // namespace vantrel
