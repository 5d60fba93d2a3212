#pragma once

#include "bake/level/level.h"

namespace vantrel::bake::levels {

/// A prop drawn at its place in the scene, before the grade.
struct Staged {
    /// As its figure was drawn: whole and unlit.
    Raster bright;
    /// Lit, and cut by the water that it floats in.
    Raster body;
    /// The body with its shadow, string or ripples.
    Raster complete;
    /// Where the centre of the figure's box came to lie.
    Point origin;
};

/// Sets the figure down by its real outline or, given an `origin`, with its box centred there.
Staged stage(const Pose& pose, const Light& light, std::optional<Point> origin = std::nullopt);

/// The figure upright and centred on the origin, `size` units across.
Raster portrait(const Pose& pose, double size);

/// The part of the scenery within `box`, with its blur and its shadow.
Raster stage(const Scenery& scenery, const Drawing& drawing, const Light& light, Box box);

}  // namespace vantrel::bake::levels
