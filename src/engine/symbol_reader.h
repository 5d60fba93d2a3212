#pragma once

// The readers of the two baked forms of symbols. A scene can come from any address, so nothing in either is
// trusted: both throw std::runtime_error for input that is malformed or absurdly large.

#include <string_view>
#include <vector>

#include "engine/symbol.h"

namespace vantrel {

/// Every symbol of a library whose picture files lie in `folder`.
std::vector<SymbolPtr> read_symbols(std::string_view json, const std::string& folder, Pictures& pictures);

/// The root symbol of a scene file: "VNTSCENE", the length of a library's JSON in four little-endian bytes,
/// that JSON, and the bytes of its pictures.
SymbolPtr read_scene_symbol(std::string_view bytes, Pictures& pictures);

}  // namespace vantrel
