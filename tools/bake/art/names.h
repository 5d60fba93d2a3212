#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace vantrel::bake {

/// Tags, attribute names or keywords.
using Names = std::initializer_list<std::string_view>;

inline bool among(std::string_view name, Names names) {
    return std::ranges::find(names, name) != names.end();
}

}  // namespace vantrel::bake
