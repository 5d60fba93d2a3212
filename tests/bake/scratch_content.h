/*
 * Gives a test a fresh content folder and props file, and deletes them when the test ends. Tests
 * add files with write, and use error_of to turn a ContentError into its text, or "no error" if
 * the work ran through.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bake/files.h"
#include "bake/job.h"

namespace vantrel::bake {

/// A content folder of a test's own, with a prop pack of one picture, "dot".
class ScratchContent : public testing::Test {
protected:
    ScratchContent() {
        write_file(sources.props, R"({"icons": {"dot": {"body": "<circle cx=\"64\" cy=\"64\" r=\"500\"/>"}}})");
    }
    ~ScratchContent() override { std::filesystem::remove_all(folder); }

    void write(const std::string& path, const std::string& text) const { write_file(sources.content / path, text); }

    static std::string error_of(const std::function<void()>& work) {
        try {
            work();
        } catch (const ContentError& error) {
            return error.what();
        }
        return "no error";
    }

    // mkdtemp fills in the X's inside the temporary string, which lives until the path has copied
    // the result. Keep this above sources, which is built from it.
    const std::filesystem::path folder = mkdtemp((testing::TempDir() + "vantrel-bake-XXXXXX").data());
    const Sources sources{folder / "content", folder / "props.json"};
};

}  // namespace vantrel::bake
