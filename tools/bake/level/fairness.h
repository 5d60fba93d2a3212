#pragma once

#include <string>
#include <vector>

#include "bake/level/composition.h"

namespace vantrel::bake::levels {

/// Every way in which the level is broken or unfair, each with its file, line and prop.
std::vector<std::string> faults_of(const Level& level, const Composition& composition);

}  // namespace vantrel::bake::levels
