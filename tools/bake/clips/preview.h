#pragma once

#include <string>
#include <vector>

#include "bake/art/library.h"

namespace vantrel::bake {

/// What to look at: a symbol, standing on a frame given by number or label.
struct Pose {
    std::string symbol;
    std::string frame = "1";
};

/// A sheet with the poses side by side, much as the game would draw them, so that artists can look without playing.
/// A text that doesn't fit its box gets a red outline.
Raster preview(const Library& library, const std::vector<Pose>& poses, const std::string& language, double scale);

}  // namespace vantrel::bake
