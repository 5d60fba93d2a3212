#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/desktop/files.h"

namespace vantrel::test {

/// A folder that lasts as long as a test.
struct Scratch {
    ~Scratch() { std::filesystem::remove_all(path); }

    void write(const std::string& name, const std::string& bytes) const { std::ofstream(path / name) << bytes; }
    std::string read(const std::string& name) const { return read_if_present(path / name).value_or("(absent)"); }

    const std::filesystem::path path = mkdtemp((testing::TempDir() + "vantrel-host-XXXXXX").data());
};

}  // namespace vantrel::test
