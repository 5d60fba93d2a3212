/*
 * Reads and writes whole files, lists XML files, and computes two kinds of hash, a quick one for
 * seeds and a cryptographic one for names.
 */
#include "bake/files.h"

#include <glib.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "bake/job.h"

namespace vantrel::bake {

namespace fs = std::filesystem;

std::string read_file(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    std::string bytes(error ? 0 : size, '\0');
    std::ifstream stream(file, std::ios::binary);
    // A file that shrank after its size was taken ends the read early and is reported too; an
    // empty file gives an empty string.
    if (error || !stream.read(bytes.data(), std::ssize(bytes))) throw ContentError(file.string() + ": can't be read");
    return bytes;
}

void write_file(const fs::path& file, std::string_view bytes) {
    // A bare file name has no parent path, hence the absolute path.
    fs::create_directories(fs::absolute(file).parent_path());
    // The temporary file lies in the target's folder, so the rename stays on one file system, and
    // the random number keeps parallel writers apart.
    const fs::path temporary = file.string() + ".part" + std::to_string(g_random_int());
    std::ofstream stream(temporary, std::ios::binary);
    stream.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the buffer, so a full disk may only show up here; the check has to follow.
    stream.close();
    if (!stream) {
        fs::remove(temporary);
        throw std::runtime_error(file.string() + ": can't be written");
    }
    fs::rename(temporary, file);
}

std::vector<fs::path> xml_files(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    // Directory iteration has no set order, and sorting makes the result repeatable.
    std::ranges::sort(files);
    return files;
}

std::uint64_t stable_hash(std::string_view bytes, std::uint64_t seed) {
    // FNV-1a, then the SplitMix64 finaliser, so that inputs one bit apart give unrelated numbers.
    std::uint64_t hash = seed ^ 0xcbf29ce484222325;
    // The bytes are taken as unsigned because the sign of plain char differs between platforms and
    // would change the hash.
    for (const unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111eb;
    return hash ^ (hash >> 31);
}

std::string digest(std::string_view bytes) {
    const auto* data = reinterpret_cast<const guchar*>(bytes.data());
    // GLib allocates the sum, and the pointer frees it even if copying it into the string throws.
    const std::unique_ptr<gchar, decltype(&g_free)> sum(
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, data, bytes.size()), g_free);
    return sum.get();
}

}  // namespace vantrel::bake
