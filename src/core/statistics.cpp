/*
 * Sends one JSON record per event to the statistics address, and only when statistics are active,
 * the player has an account and an address is set. Visited screens are kept newest first in the
 * shared game data, and an error report carries that list along.
 */
#include "core/statistics.h"

#include <nlohmann/json.hpp>

#include "engine/json.h"
#include "engine/strings.h"

namespace vantrel {

void Statistics::update_stat(const StatRecord& record) {
    const LoadingParams& player = game_data_.loading_params;
    if (!game_data_.statistics_active || !player.has_account() || !game_data_.urls.statistics) return;

    const UserData& user = game_data_.user_data;
    const auto info = [](const StatRecord::Info& value) {
        return std::visit([](const auto& held) { return Json(held); }, value);
    };
    // An absent level and a negative one both fall back to the number of passed levels. The price
    // goes through its text form, so it is written the way `number_text` writes it.
    Json json{
        {"type", record.type},
        {"user_id", player.user_id},
        {"net_id", player.net_id},
        {"location_id", game_data_.location_id},
        {"level_id", record.level_id.value_or(-1) >= 0 ? *record.level_id : game_data_.passed_count()},
        {"energy", user.energy_info.energy},
        {"coins", user.coins},
        {"info1", info(record.info1)},
        {"info2", info(record.info2)},
        {"price", parse_json(number_text(record.price))},
    };
    if (record.type == "init") {
        json["refplace"] = player.refplace;
        json["count"] = user.init_count.value_or(0);
    }
    net_.server_request(*game_data_.urls.statistics, {{"data", json_text(json)}}, {});
}

void Statistics::update_stack(const std::string& id) {
    constexpr std::size_t longest = 10;
    std::vector<std::string>& stack = game_data_.stack;
    stack.insert(stack.begin(), id);
    // The eleventh id pushes out the oldest.
    if (stack.size() > longest) stack.pop_back();
}

void Statistics::flash_error(const std::string& message) {
    game_data_.runtime.trace("uncaught error: " + message);
    update_stat({.type = "flash_error", .info1 = message, .info2 = join(game_data_.stack, ",")});
}

}  // namespace vantrel
