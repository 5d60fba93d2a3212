#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "windows/game_window.h"

namespace vantrel {

/// A new window that has not been set up yet; null for an unknown id.
std::unique_ptr<GameWindow> make_window(GameData& game_data, std::string_view window_id);
std::vector<std::string_view> window_ids();

}  // namespace vantrel
