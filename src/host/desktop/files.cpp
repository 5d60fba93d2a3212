/*
 * Wraps POSIX file calls so that interrupted ones are repeated and failed ones throw with their
 * `errno`.
 */
#include "host/desktop/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <system_error>

namespace vantrel {
namespace {

template <class Call>
auto checked(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) result = call();
    if (result < 0) throw std::system_error(errno, std::generic_category());
    return result;
}

}  // namespace

// `O_CLOEXEC` keeps programs started from this one from inheriting the descriptor, and the lock
// with it. The mode matters only when a file is created: its owner alone may read and write it.
Descriptor::Descriptor(const std::filesystem::path& path, int flags)
    : number_(checked([&] { return open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR); })) {}

Descriptor::~Descriptor() {
    close(number_);
}

std::string Descriptor::read_all() const {
    std::string bytes;
    std::array<char, 64 << 10> block;
    // A count of 0 means the end of the file and ends the loop.
    while (const auto count = checked([&] { return read(number_, block.data(), block.size()); }))
        bytes.append(block.data(), count);
    return bytes;
}

// The system may take fewer bytes than offered: if 4 of 10 are written, the loop goes on with the
// other 6.
void Descriptor::write_all(std::string_view bytes) const {
    while (!bytes.empty()) bytes.remove_prefix(checked([&] { return write(number_, bytes.data(), bytes.size()); }));
}

void Descriptor::sync() const {
    checked([&] { return fsync(number_); });
}

bool Descriptor::try_lock() const {
    // A file system without locks is no reason not to play.
    return flock(number_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

std::optional<std::string> read_if_present(const std::filesystem::path& path) {
    try {
        return Descriptor(path, O_RDONLY).read_all();
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::no_such_file_or_directory) return std::nullopt;
        throw;
    }
}

}  // namespace vantrel
