#pragma once

#include <vector>

#include "bake/job.h"

namespace vantrel::bake {

/// Where Debian installs the instruments.
inline constexpr char default_sound_font[] = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";

/// One job for each sound of `content/sound/`, which bakes `embedded_content/audio/<name>.mp3`.
std::vector<Job> sound_jobs(const Sources& sources);

}  // namespace vantrel::bake
