#pragma once

#include <filesystem>
#include <functional>

#include "bake/job.h"

namespace vantrel::bake {

/// Keeps what jobs have baked, under the digest of their name and inputs. Threads and processes may share its folder:
/// when two want the same result, one bakes it and the other waits.
class Cache {
public:
    explicit Cache(std::filesystem::path folder);

    /// The job's files. When they have to be baked, `on_baked` is called afterwards.
    Files fetch(const Job& job, const std::function<void()>& on_baked) const;

private:
    std::filesystem::path folder_;
};

}  // namespace vantrel::bake
