#pragma once

#include <filesystem>
#include <functional>

#include "app/app.h"

namespace CLI {
class App;
}

namespace vantrel {

/// What the command lines of the game and of the driver have in common.
struct Options {
    std::filesystem::path save_dir;
    AppOptions app;
    bool verbose = false;
};

struct Program {
    std::string name;
    std::string description;
    /// Adds the options that are the program's own. May be empty.
    std::function<void(CLI::App&)> add_options;
    std::function<void(Options)> run;
};

/// The body of a `main`. Every failure becomes one line on standard error and an exit code: 2 for a bad option or
/// override, otherwise 1.
int run_program(const Program& program, int argc, char** argv);

}  // namespace vantrel
