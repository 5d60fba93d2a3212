/*
 * Takes a program from its command line to its exit code. The options are parsed, the override
 * file is read and checked, the save folder is chosen and made, and only then does the program's
 * own `run` get the result. Failures travel as exceptions to the handlers at the end of
 * `run_program`, which turn them into a message and an exit code.
 */
#include "host/desktop/options.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "config/records_json.h"
#include "host/desktop/files.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr int exit_bad_usage = 2;

// An unset variable counts as an empty path. A relative XDG_DATA_HOME is passed over: with `data`
// there and HOME at /home/me, the saves go to /home/me/.local/share/vantrel.
fs::path default_save_dir() {
    const auto variable = [](const char* name) { return fs::path(std::getenv(name) ? std::getenv(name) : ""); };
    if (const fs::path data_home = variable("XDG_DATA_HOME"); data_home.is_absolute()) return data_home / "vantrel";
    if (const fs::path home = variable("HOME"); !home.empty()) return home / ".local/share/vantrel";
    throw std::runtime_error("there is no home folder to save in; name a folder with --save-dir");
}

std::string read_override(const std::string& file) {
    try {
        return Descriptor(file, O_RDONLY).read_all();
    } catch (const std::system_error& error) {
        // As a `RecordError`, an unreadable file is reported like a bad override, with the file's
        // name and exit code 2.
        throw RecordError(error.code().message());
    }
}

/// The folder is made here, before any display is opened, so that one that cannot be had is what the player is told
/// of. A folder that can be read but not written would lose every save of the run.
void prepare_save_dir(const fs::path& folder) {
    std::error_code error;
    // A folder that already exists is no error here.
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot make the save folder " + folder.string() + ": " + error.message());
    // Making a file in a folder takes both the right to write to it and the right to enter it.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        throw std::runtime_error("cannot write in the save folder " + folder.string() + ": " +
                                 std::generic_category().message(errno));
    }
}

}  // namespace

int run_program(const Program& program, int argc, char** argv) {
    CLI::App command(program.description, program.name);
    Options options;
    std::string save_dir;
    std::string config_file;
    command.set_version_flag("--version", program.name + " " VANTREL_VERSION, "Print the version and exit");
    command.add_option("--save-dir", save_dir, "Where the saves are kept (default: $XDG_DATA_HOME/vantrel)")
        ->type_name("DIR");
    // Kept so that it can be asked after parsing whether the option was given.
    const auto* config =
        command.add_option("--config", config_file, "A JSON file of settings to override")->type_name("FILE");
    command.add_flag("--mobile", options.app.mobile, "Play as on an Android device");
    command.add_flag("--verbose", options.verbose, "Print the debug trace to standard error");
    if (program.add_options) program.add_options(command);

    // A closed connection and a file that may grow no further are errors to report, and no reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    // With the signals ignored, the write itself fails instead, with EPIPE or EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);

    const auto fail = [&](const std::string& message, int exit_code) {
        std::cerr << program.name << ": " << message << '\n';
        return exit_code;
    };
    try {
        command.parse(argc, argv);
        if (*config) {
            options.app.config_override = read_override(config_file);
            // Unknown keys are only warned about, and the run goes on.
            for (const std::string& key : check_override(*options.app.config_override))
                std::cerr << program.name << ": " << config_file << ": \"" << key
                          << "\" is no setting, and is left out\n";
        }
        options.save_dir = save_dir.empty() ? default_save_dir() : fs::path(save_dir);
        prepare_save_dir(options.save_dir);
        program.run(std::move(options));
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        // Requests for help or the version arrive as exceptions too. `Success` is itself a
        // `ParseError`, so it has to be caught first, or asking for help would end as bad usage.
        return command.exit(request);
    } catch (const CLI::ParseError& error) {
        return fail(error.what() + std::string(" (see --help)"), exit_bad_usage);
    } catch (const RecordError& error) {
        return fail(config_file + ": " + error.what(), exit_bad_usage);
    } catch (const std::exception& error) {
        return fail(error.what(), EXIT_FAILURE);
    }
}

}  // namespace vantrel
