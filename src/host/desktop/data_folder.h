#pragma once

#include <filesystem>

#include "engine/host.h"

namespace vantrel {

/// The baked content on disk. No path leads out of it, and any thread may read it.
class DataFolder final : public Bundle {
public:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

    /// `data` beside the running program or, once that is installed, `../share/games/vantrel`: a folder of its
    /// own, since the saves' default folder is `share/vantrel` under the same prefix when that is `~/.local`.
    static std::filesystem::path locate();

    std::optional<std::string> read(const std::string& path) override;

private:
    std::filesystem::path root_;
};

}  // namespace vantrel
