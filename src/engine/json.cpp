/*
 * Turns outside text into JSON values, explains refusals and writes values back as text. Both
 * readers scan the nesting first and hand only texts within the limit to the parser, so that they
 * refuse the same input.
 */
#include "engine/json.h"

#include <nlohmann/json.hpp>

namespace vantrel {
namespace {

constexpr int deepest = 64;

/// Copying and writing a value recurse, so its depth must be bounded before it exists.
bool nested_too_deep(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    // Stops as soon as a 65th level opens, however long the text is.
    for (std::size_t i = 0; i < text.size() && depth <= deepest; ++i) {
        const char c = text[i];
        if (c == '"') {
            in_string = !in_string;
        } else if (in_string) {
            // Skips the escaped character, so that an escaped quote does not end the string and
            // expose its brackets to the count.
            if (c == '\\') ++i;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return depth > deepest;
}

}  // namespace

Json parse_json(std::string_view text) {
    if (nested_too_deep(text)) return Json::value_t::discarded;
    // Without exceptions, a syntax error comes back as a discarded value.
    return Json::parse(text, nullptr, false);
}

std::string json_refusal(std::string_view text) {
    if (nested_too_deep(text)) return "nested more than " + std::to_string(deepest) + " deep";
    try {
        [[maybe_unused]] const Json taken = Json::parse(text);
        return "";
    } catch (const Json::parse_error& error) {
        // Its message is "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ...".
        const std::string_view message = error.what();
        const std::size_t where = message.find(" at line ");
        if (where == std::string_view::npos) return "not valid JSON: " + std::string(message);
        return "not valid JSON" + std::string(message.substr(where));
    }
}

std::string json_text(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vantrel
