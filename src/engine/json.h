#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace vantrel {

using Json = nlohmann::json;

/// Reads JSON from outside. A text that is malformed or nested absurdly deep gives a value that `is_discarded()`.
Json parse_json(std::string_view text);
/// Compact JSON text. Bytes that are not UTF-8 are replaced instead of refused.
std::string json_text(const Json& value);

}  // namespace vantrel
