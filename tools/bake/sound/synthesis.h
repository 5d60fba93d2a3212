#pragma once

#include <optional>
#include <string>

#include "bake/sound/script.h"

namespace vantrel::bake::sound {

/// The settings that a synthesised layer takes, or nothing when `verb` is none of `tone`, `buzz` and `noise`.
std::optional<std::string> synthesis_keys(const std::string& verb);

/// Makes one layer, with all its frequencies multiplied by `pitch`. In a loop of `loop_seconds`, noise without a length
/// is a bed: it runs once round and fades over into its own start.
Samples synthesise(const Line& line, double pitch, std::optional<double> loop_seconds, Dice& dice);

}  // namespace vantrel::bake::sound
