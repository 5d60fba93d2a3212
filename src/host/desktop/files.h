#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

/// An open file or folder. Its operations throw std::system_error.
class Descriptor {
public:
    /// Takes the flags of open(2).
    Descriptor(const std::filesystem::path& path, int flags);
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    std::string read_all() const;
    void write_all(std::string_view bytes) const;
    void sync() const;
    /// False when another descriptor holds the lock. It ends with this one, however the process ends.
    bool try_lock() const;

private:
    int number_;
};

/// Nothing when there is no such file. Throws std::system_error when there is one that cannot be read.
std::optional<std::string> read_if_present(const std::filesystem::path& path);

}  // namespace vantrel
