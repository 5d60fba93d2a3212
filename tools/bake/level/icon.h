#pragma once

#include <string>

#include "bake/art/raster.h"

namespace vantrel::bake::levels {

/// The part of `picture` within `crop` as a 500x376 PNG, kept small by a palette.
std::string level_icon(const Raster& picture, Box crop);

}  // namespace vantrel::bake::levels
