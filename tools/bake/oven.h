#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "bake/cache.h"
#include "bake/job.h"

namespace vantrel::bake {

/// What a batch of jobs came to. A job that fails leaves an error and doesn't hold up the others.
struct Batch {
    Files files;
    std::vector<std::string> errors;
    /// How many jobs were not in the cache.
    int baked = 0;
};

/// Runs the jobs on `threads` threads, telling `progress` how far it has come about once a second.
Batch run_jobs(const std::vector<Job>& jobs, const Cache& cache, unsigned threads, std::ostream& progress);

/// Writes those of `files` that differ from what `folder` holds. When they are `complete`, it also removes what
/// earlier calls put there and is no longer among them; it never removes anything else.
void publish(const Files& files, const std::filesystem::path& folder, bool complete);

}  // namespace vantrel::bake
