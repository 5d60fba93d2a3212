#pragma once

#include "driver/headless_game.h"

namespace vantrel::driver {

/// Carries out one command line, and answers with one line of JSON: {"error": ...} when it cannot be done.
std::string answer(HeadlessGame& game, const std::string& line);

}  // namespace vantrel::driver
