#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::bake {

/// Throws ContentError when the file can't be read.
std::string read_file(const std::filesystem::path& file);
/// Makes the folders on the way. Other processes see the old file or the new one, never a part.
void write_file(const std::filesystem::path& file, std::string_view bytes);
/// Every .xml file at any depth below `folder`, sorted; none when there is no such folder.
std::vector<std::filesystem::path> xml_files(const std::filesystem::path& folder);

/// A quick hash that is the same on every machine, for seeding random numbers.
std::uint64_t stable_hash(std::string_view bytes, std::uint64_t seed = 0);
/// The SHA-256 of `bytes` in hexadecimal, for naming things by their content.
std::string digest(std::string_view bytes);

}  // namespace vantrel::bake
