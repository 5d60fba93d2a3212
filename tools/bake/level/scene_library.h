#pragma once

#include <string>

#include "bake/art/library.h"
#include "bake/level/composition.h"

namespace vantrel::bake::levels {

/// The kit's pictures that scenes carry besides their own.
struct SceneTrimmings {
    explicit SceneTrimmings(const Art& art);

    Drawing word_label, sparkle, divider;

    std::string inputs() const { return word_label.inputs() + sparkle.inputs() + divider.inputs(); }
};

/// The clips of a fair level, named as the game's scene reader expects them, below the symbol `root`.
Library scene_library(const Level& level, const Composition& composition, const SceneTrimmings& trimmings,
                      const std::string& root);

}  // namespace vantrel::bake::levels
