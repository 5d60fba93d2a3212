#pragma once

#include <string>
#include <vector>

#include "bake/art/art.h"
#include "bake/job.h"

namespace vantrel::bake {

/// A job for each file of `content/levels/`, which bakes its scene and its icon or refuses it with all its faults,
/// and one for the levels and level-names tables.
std::vector<Job> level_jobs(const Sources& sources, const Art& art);

/// Pictures of a level for its artist, made whatever its faults.
struct LevelPreview {
    /// "NN.png" as a player sees it, and "NN-marked.png" with the tool used and the things outlined.
    Files pictures;
    std::vector<std::string> faults;
};

LevelPreview preview_level(const Sources& sources, const Art& art, int number);

}  // namespace vantrel::bake
