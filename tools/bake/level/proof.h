#pragma once

#include "bake/level/composition.h"

namespace vantrel::bake::levels {

/// The level at one pixel to the unit. A differences level shows the usual half above the changed one.
Raster plain_proof(const Level& level, const Composition& composition);

/// The level with the tool used, under a grid of 100 units, with the things and the icon's crop outlined.
Raster marked_proof(const Level& level, const Composition& composition);

}  // namespace vantrel::bake::levels
