/*
 * Stores each baked result in one file named after a digest, and bakes only when that file holds
 * no complete entry. fetch locks the entry before reading it and holds the lock through the bake
 * and the write, so a second caller finds the finished result.
 */
#include "bake/cache.h"

#include <sys/file.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>

#include "bake/files.h"

namespace vantrel::bake {
namespace {

// An entry is the number of files, then each file's path, size and bytes.
std::string pack(const Files& files) {
    std::string entry = std::to_string(files.size()) + '\n';
    for (const auto& [path, bytes] : files) entry += path + '\n' + std::to_string(bytes.size()) + '\n' + bytes;
    return entry;
}

/// Nothing for an entry that is empty or cut short.
std::optional<Files> unpack(const std::string& entry) {
    std::istringstream stream(entry);
    Files files;
    std::size_t count = 0;
    (stream >> count).ignore();
    while (stream && count-- > 0) {
        std::string path;
        std::size_t size = 0;
        // Checked before the resize, so a damaged size can't ask for more memory than the entry
        // itself takes.
        if (!(std::getline(stream, path) >> size).ignore() || size > entry.size()) return std::nullopt;
        std::string& bytes = files[path];
        bytes.resize(size);
        stream.read(bytes.data(), std::ssize(bytes));
    }
    return stream ? std::optional(std::move(files)) : std::nullopt;
}

}  // namespace

Cache::Cache(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
}

Files Cache::fetch(const Job& job, const std::function<void()>& on_baked) const {
    const auto entry = folder_ / digest(job.name + '\n' + job.inputs);
    // Append mode creates a missing entry without emptying an existing one. Each call opens the
    // file anew, so the lock also holds between threads; closing the file releases it.
    const std::unique_ptr<FILE, int (*)(FILE*)> lock(std::fopen(entry.c_str(), "a"), std::fclose);
    if (!lock) throw std::runtime_error(entry.string() + ": can't be written");
    flock(fileno(lock.get()), LOCK_EX);
    if (auto files = unpack(read_file(entry))) return std::move(*files);

    Files files = job.bake();
    write_file(entry, pack(files));
    on_baked();
    return files;
}

}  // namespace vantrel::bake
