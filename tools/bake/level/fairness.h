#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "bake/level/composition.h"

namespace vantrel::bake::levels {

/// Every way in which the level is broken or unfair, each with its file, line and prop.
std::vector<std::string> faults_of(const Level& level, const Composition& composition);

/// The most levels of the journey in which one prop may be asked for, so that it keeps offering new things to find.
inline constexpr std::size_t most_levels_per_thing = 10;

/// Each prop that is a thing to find in more than `bound` of `levels`, with those levels. A tool, a target and a
/// changed prop of a differences level count as things; the final item and scenery don't. A prop counts once a level.
std::vector<std::string> overused_things(std::span<const Level* const> levels,
                                         std::size_t bound = most_levels_per_thing);

}  // namespace vantrel::bake::levels
