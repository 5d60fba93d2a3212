/*
 * Reads loosely shaped JSON in two manners: the lookups turn whatever is missing or of another
 * type into null or an empty text, while the id and list readers build on them and throw.
 */
#include "platform_api/answers.h"

#include <nlohmann/json.hpp>

#include "engine/strings.h"

namespace vantrel {
namespace {

std::string as_text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.is_number() ? json_text(value) : std::string();
}

const Json& as_list(const Json& value) {
    if (!value.is_array()) throw MalformedAnswer("a list is missing");
    return value;
}

}  // namespace

const Json& value_at(const Json& record, std::string_view path) {
    // Static, so that the reference returned for a missing value stays valid.
    static const Json missing;
    const Json* value = &record;
    for (const std::string& key : split(path, '.')) {
        // On a value that is no object `find` returns the end, so a path that leads through a text
        // or a list counts as missing.
        const auto found = value->find(key);
        if (found == value->end()) return missing;
        value = &*found;
    }
    return *value;
}

std::string text_at(const Json& record, std::string_view path) {
    return as_text(value_at(record, path));
}

std::string read_id(const Json& value) {
    std::string id = as_text(value);
    // Catches null, true and lists as well as an empty text.
    if (id.empty()) throw MalformedAnswer("an id is missing");
    return id;
}

std::vector<std::string> read_ids(const Json& list) {
    std::vector<std::string> ids;
    for (const Json& value : as_list(list)) ids.push_back(read_id(value));
    return ids;
}

std::vector<UserInfo> read_users(const Json& list, UserInfo (*read_user)(const Json& record)) {
    std::vector<UserInfo> users;
    for (const Json& record : as_list(list)) {
        // One bad record fails the whole list.
        if (!record.is_object()) throw MalformedAnswer("a user is not a record");
        users.push_back(read_user(record));
    }
    return users;
}

}  // namespace vantrel
