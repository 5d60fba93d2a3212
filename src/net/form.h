#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

/// Field names with their values, in order.
using Form = std::vector<std::pair<std::string, std::string>>;

/// As a form body or a query: "a=1&b=x%20y".
std::string form_encoded(const Form& form);

/// True for http and https addresses only.
bool is_web_address(std::string_view url);

}  // namespace vantrel
