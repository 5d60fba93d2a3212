#pragma once

// JSON at the edges: the settings and the player record as the store, the override and the game server have them.

#include <stdexcept>
#include <string>
#include <vector>

#include "config/config.h"
#include "engine/json.h"

namespace vantrel {

/// A value of the wrong type or size. The message names its key and never repeats the value.
struct RecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Replaces the whole of one top-level setting, and gives the places of what it left out: `key` itself where that is
/// no setting, which then changes nothing, or else the keys inside `value`, at any depth, that the setting has not.
/// Throws RecordError, and then changes nothing either.
std::vector<std::string> replace_setting(Config& config, const std::string& key, const Json& value);

// These throw RecordError.

/// Fields that the JSON lacks keep the values of `first_record`; keys that the game does not know are kept.
UserData read_user_data(const Json& json, UserData first_record);
EnergyInfo read_energy_info(const Json& json);
std::vector<RatingEntry> read_rating(const Json& json);

Json as_json(const UserData& user_data);
Json as_json(const RatingEntry& entry);

}  // namespace vantrel
