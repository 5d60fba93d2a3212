#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "bake/job.h"

namespace vantrel::bake {

inline constexpr std::array<std::string_view, 6> languages{"en", "ru", "fr", "es", "pt", "de"};

/// The language table, merged from content/tables/language/, and the achievements and story tables.
std::vector<Job> table_jobs(const Sources& sources);

}  // namespace vantrel::bake
