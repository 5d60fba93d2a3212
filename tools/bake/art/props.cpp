#include "bake/art/props.h"

#include <nlohmann/json.hpp>

#include "bake/files.h"

namespace vantrel::bake {
namespace {

/// Takes the next JSON string, quotes included, off the front of `json`. Empty when there is none.
std::string_view take_string(std::string_view& json) {
    const auto open = json.find('"');
    if (open == std::string_view::npos) return {};
    auto close = open + 1;
    while (close < json.size() && json[close] != '"') close += json[close] == '\\' ? 2 : 1;
    if (close >= json.size()) return {};
    const std::string_view string = json.substr(open, close + 1 - open);
    json.remove_prefix(close + 1);
    return string;
}

}  // namespace

std::string PropPack::svg(const std::string& name) const {
    return nlohmann::json::parse(bodies().at(name)).get<std::string>();
}

const PropPack::Bodies& PropPack::bodies() const {
    std::call_once(loaded_, [this] {
        json_ = read_file(file_);
        // Each picture is written as "name": {"body": "...", ...}.
        std::string_view rest = json_, name = "\"\"";
        for (auto string = take_string(rest); !string.empty(); string = take_string(rest)) {
            if (string == "\"body\"") bodies_[name.substr(1, name.size() - 2)] = take_string(rest);
            name = string;
        }
    });
    return bodies_;
}

}  // namespace vantrel::bake
