#pragma once

#include <functional>
#include <string>

namespace vantrel::bake {

/// The value of the attribute `name`, with every id that it refers to (by url(#id) or href) replaced by `rename(id)`.
std::string rename_references(const std::string& name, std::string value,
                              const std::function<std::string(const std::string&)>& rename);

}  // namespace vantrel::bake
