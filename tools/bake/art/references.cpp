/*
 * Replaces the ids inside one attribute value: an href that starts with # is a reference as a
 * whole, and other values are searched for url(#id).
 */
#include "bake/art/references.h"

#include <string_view>

namespace vantrel::bake {

std::string rename_references(const std::string& name, std::string value,
                              const std::function<std::string(const std::string&)>& rename) {
    if (name.ends_with("href") && value.starts_with('#')) return '#' + rename(value.substr(1));
    constexpr std::string_view opening = "url(#";
    for (auto at = value.find(opening); at != std::string::npos; at = value.find(opening, at)) {
        at += opening.size();
        // Without a closing bracket, the id runs to the end of the value.
        const auto length = value.find(')', at) - at;
        value.replace(at, length, rename(value.substr(at, length)));
    }
    return value;
}

}  // namespace vantrel::bake
