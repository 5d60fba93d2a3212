#pragma once

#include <array>
#include <vector>

#include "bake/level/level.h"

namespace vantrel::bake::levels {

/// The one colour grade of a scene: saturation, tint, vignette, pools of light, bloom and the texture of paper.
/// A pixel's result depends on its colour and position alone, so patches graded apart fit the backdrop exactly.
class Grade {
public:
    /// The bloom comes from the bright parts of `scenery`.
    Grade(const GradeSettings& settings, const Light& light, const Raster& scenery);

    /// `picture` is opaque and at the baked scale.
    Raster apply(Raster picture) const;

private:
    /// A gain for red, green and blue, then what is added to each.
    using Lighting = std::array<float, 6>;

    Lighting lighting_at(Point point, Pixel bloom) const;

    GradeSettings settings_;
    Color shadow_;
    Box box_;
    int columns_, rows_;
    /// Sampled on a coarse grid, row by row.
    std::vector<Lighting> field_;
};

}  // namespace vantrel::bake::levels
