/*
 * Answers questions about progress, adverts and language from the shared state without changing
 * it.
 */
#include "config/game_data.h"

#include "engine/strings.h"

namespace vantrel {

int GameData::passed_count(const std::string& location) const {
    const auto passed = user_data.levels_passed.find(location);
    // Looks up with find, so asking about an unknown location gives 0 and adds no entry.
    return passed == user_data.levels_passed.end() ? 0 : static_cast<int>(passed->second.size());
}

bool GameData::is_first_location(const std::string& location) const {
    const auto record = location_data.find(location);
    return record != location_data.end() && record->second.order == 0;
}

bool GameData::may_advertise(const AdRule& rule) const {
    // A player whose `payable` is not set counts as not having paid.
    return rule.available && !user_data.payable.value_or(false) && user_data.levels_passed.contains(rule.location_id) &&
           passed_count(rule.location_id) >= rule.level_id;
}

std::string GameData::shown_language() const {
    const std::string chosen = lower_case(user_data.lang);
    const auto is_chosen = [&](const std::string& lang) { return lower_case(lang) == chosen; };
    // With en, ru, fr and de on offer, "FR" gives "fr" and "es" falls back to "en". An empty list
    // accepts any choice, and front() is then not reached.
    return langs.empty() || std::any_of(langs.begin(), langs.end(), is_chosen) ? chosen : lower_case(langs.front());
}

std::string GameData::table_language() const {
    return upper_case(shown_language());
}

}  // namespace vantrel
