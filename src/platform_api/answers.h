#pragma once

// Reading what pages and networks answer, none of which can be trusted to have the shape that it should.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/game_data.h"
#include "engine/json.h"

namespace vantrel {

/// An answer of the wrong shape. The message says what is wrong, and never quotes the answer.
struct MalformedAnswer : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The value at a dotted path of keys; null when any of them is missing. It lives as long as `record`.
const Json& value_at(const Json& record, std::string_view path);
/// The text or number at the path, as text; empty for anything else.
std::string text_at(const Json& record, std::string_view path);

// These throw MalformedAnswer.

/// Networks write an id as a text or as a number.
std::string read_id(const Json& value);
std::vector<std::string> read_ids(const Json& list);
std::vector<UserInfo> read_users(const Json& list, UserInfo (*read_user)(const Json& record));

}  // namespace vantrel
