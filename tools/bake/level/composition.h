#pragma once

#include <string>
#include <vector>

#include "bake/level/level.h"

namespace vantrel::bake::levels {

/// Something that can be tapped, cut out of the finished picture. All its rasters lie in scene coordinates.
struct Thing {
    std::string place;
    Role role = Role::thing;
    /// Absent for a difference in the scenery.
    std::optional<Pose> pose;
    /// The box around its whole shape; for a difference, around what differs.
    Box outline;
    /// Laid over the backdrop it gives the picture with the thing in it, or with the difference made.
    Raster hidden;
    /// A target once the tool is used, likewise.
    Raster used;
    Raster bright;
    /// The part of its shape that can be seen.
    Raster visible;
    double visible_share = 1;
    /// The mean colour distance between its visible part and the backdrop.
    double contrast = 0;

    Point centre() const { return centre_of(outline); }
    /// The ellipse in which a difference can be tapped.
    Box difference_area() const;
};

/// A level painted and graded: the flat backdrop, and the things above it from back to front.
struct Composition {
    Raster backdrop;
    std::vector<Thing> things;
    /// Things that can't be seen at all, by place.
    std::vector<std::string> unseen;

    /// The backdrop with every thing in it and every difference made.
    Raster picture(bool tool_used = false) const;
};

Composition compose(const Level& level);

}  // namespace vantrel::bake::levels
