#pragma once

#include <string>

#include "bake/art/raster.h"

namespace vantrel::bake::levels {

/// The part of `picture` within `crop` as a WebP in full colour, as sharp as the tile shows it on a high-DPI screen.
std::string level_icon(const Raster& picture, Box crop);

}  // namespace vantrel::bake::levels
