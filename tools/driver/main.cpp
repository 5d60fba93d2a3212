/*
 * Runs the game as a line-by-line service that answers each command from standard input with one
 * line of JSON on standard output. The command-line options are parsed first into a shared
 * Arguments, which configures the game before the loop starts. When input ends or output fails,
 * the loop stops and the game is led through its orderly exit.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "driver/commands.h"

namespace vantrel::driver {
namespace {

struct Arguments {
    DriverOptions driver;
    std::vector<std::string> params;
};

void add_options(CLI::App& command, Arguments& arguments) {
    constexpr std::int64_t year_9999 = 253'402'300'799;
    constexpr double smallest_scale = 0.25;
    constexpr double largest_scale = 4;
    command.add_option("--seed", arguments.driver.seed, "The random seed")->capture_default_str();
    command.add_option("--now", arguments.driver.now, "The wall clock at the start, in seconds since 1970")
        ->check(CLI::Range(std::int64_t{0}, year_9999))
        ->capture_default_str();
    // For CLI11 an empty string from a check means that the value is valid. drive relies on this
    // check when it splits at the "=".
    command.add_option("--param", arguments.params, "A hosting-page parameter; may be repeated")
        ->type_name("KEY=VALUE")
        ->check([](const std::string& param) { return param.find('=') == std::string::npos ? "needs KEY=VALUE" : ""; });
    command.add_option("--scale", arguments.driver.scale, "Pixels per stage unit in screenshots")
        ->check(CLI::Range(smallest_scale, largest_scale))
        ->capture_default_str();
}

void drive(Options options, const Arguments& arguments) {
    options.verbose = true;
    for (const std::string& param : arguments.params) {
        // The first "=" divides the two, so "a=b=c" gives the key "a" and the value "b=c".
        const std::size_t equals = param.find('=');
        options.app.page_params[param.substr(0, equals)] = param.substr(equals + 1);
    }
    // SDL would turn an interrupt into an event, which nothing here reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    HeadlessGame game(options, arguments.driver);
    // std::endl flushes each answer, so a caller that waits for it before sending the next command
    // is not left hanging.
    for (std::string line; std::cout && std::getline(std::cin, line);) std::cout << answer(game, line) << std::endl;
    game.leave();
}

}  // namespace
}  // namespace vantrel::driver

int main(int argc, char** argv) {
    using namespace vantrel::driver;
    // Both lambdas refer to this object, so it has to live until run_program returns.
    Arguments arguments;
    return vantrel::run_program(
        {.name = "vantrel-driver",
         .description = "Runs the game without a window and on a virtual clock, by commands from standard input.",
         .add_options = [&](CLI::App& command) { add_options(command, arguments); },
         .run = [&](vantrel::Options options) { drive(std::move(options), arguments); }},
        argc, argv);
}
