/*
 * Finds the folder of baked content and reads files from it by relative path, checking the path's
 * text alone before the disk is touched.
 */
#include "host/desktop/data_folder.h"

#include <algorithm>

#include "host/desktop/files.h"

namespace vantrel {

namespace fs = std::filesystem;

fs::path DataFolder::locate() {
    const fs::path program_folder = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path beside = program_folder / "data";
    return fs::is_directory(beside) ? beside : program_folder.parent_path() / "share/games/vantrel";
}

std::optional<std::string> DataFolder::read(const std::string& path) {
    // Normalising first lets `a/../b` through as `b`, while `a/../../b` becomes `../b` and is
    // refused below.
    const fs::path inner = fs::path(path).lexically_normal();
    const bool escapes = inner.is_absolute() || std::find(inner.begin(), inner.end(), "..") != inner.end();
    if (escapes || path.find('\0') != std::string::npos) return std::nullopt;
    try {
        return read_if_present(root_ / inner);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

}  // namespace vantrel
