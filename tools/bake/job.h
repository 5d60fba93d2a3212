#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::bake {

/// A fault in the content. Its message names the file and the element.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Baked files: their bytes by their path below the data folder.
using Files = std::map<std::string, std::string>;

/// One piece of baking. Jobs run side by side, and only when no earlier run has baked the same `inputs`.
struct Job {
    /// What the progress line and `--only` call it, such as "levels/07" or "sound/hint".
    std::string name;
    /// Every byte of content that the result depends on.
    std::string inputs;
    std::function<Files()> bake;
};

/// Where the sources of the content lie.
struct Sources {
    std::filesystem::path content;
    /// The prop art's icons.json.
    std::filesystem::path props;
    std::filesystem::path sound_font;
};

}  // namespace vantrel::bake
