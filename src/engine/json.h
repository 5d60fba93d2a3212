#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace vantrel {

using Json = nlohmann::json;

/// Reads JSON from outside. A text that is malformed or nested absurdly deep gives a value that `is_discarded()`.
Json parse_json(std::string_view text);
/// Why `parse_json` discards a text, and where: "not valid JSON at line 1, column 5: syntax error ...", or that it
/// is nested too deep. Empty when it takes the text.
std::string json_refusal(std::string_view text);
/// Compact JSON text. Bytes that are not UTF-8 are replaced instead of refused.
std::string json_text(const Json& value);

}  // namespace vantrel
