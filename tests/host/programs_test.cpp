// The game and the driver as programs: their options, their exit codes and the driver's protocol.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/json.h"
#include "engine/strings.h"
#include "host/desktop/bitmap.h"
#include "host/scratch.h"

namespace vantrel::test {
namespace {

class ProgramsTest : public testing::Test {
protected:
    /// Runs a built program in the scratch folder, without a display unless `environment` (variables, or an `env`
    /// command) sets one, and gives its exit code. The session bus is one that is not there: with a display and no
    /// bus at all, the bus's library would try to start one for the display, and keep what that took, which the
    /// sanitizers report.
    int run(const std::string& command, const std::string& input = "", const std::string& environment = "") {
        folder_.write("in", input);
        // The variables are unset first, so that those in `environment` still count. The command
        // stays outside the quotes for the shell to split off its options; the folder's path must
        // not contain a single quote.
        const std::string line = "cd '" + folder_.path.string() + "' && unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER" +
                                 " && XDG_DATA_HOME=$PWD DBUS_SESSION_BUS_ADDRESS=unix:path=$PWD/no-bus " +
                                 environment + " '" VANTREL_PROGRAM_DIR "'/" + command + " <in >out 2>errors";
        const int status = std::system(line.c_str());
        // A program that a signal ends is mostly reported by the shell as an exit code above 128;
        // -1 means that the shell itself did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The commands go in as lines and the driver ends with its input. It must exit with 0 and give
    // one line of JSON for each command, so an answer has the index of its command.
    std::vector<Json> drive(const std::string& options, const std::vector<std::string>& commands,
                            const std::string& environment = "") {
        EXPECT_EQ(run("vantrel-driver " + options, join(commands, "\n"), environment), 0) << folder_.read("errors");
        std::vector<Json> answers;
        // Trimmed first, as the last newline would leave an empty piece that Json::parse throws
        // on.
        for (const std::string& line : split(trimmed(folder_.read("out")), '\n')) answers.push_back(Json::parse(line));
        EXPECT_EQ(answers.size(), commands.size());
        return answers;
    }

    Scratch folder_;
};

TEST_F(ProgramsTest, AFailureToStartIsOneLineAndAnExitCode) {
    folder_.write("wrong.json", R"({"embedded_content": 7})");
    folder_.write("broken.json", "{\"coef_time\": 1.5,\n, }");
    folder_.write("list.json", "[1]");
    // A plain file, so no folder can be made beneath it.
    folder_.write("blocker", "");
    // The options are checked before the display, which is missing here unless the case names one.
    const struct {
        std::string command;
        int exit_code;
        std::string pattern;
        std::string environment;
    } cases[] = {
        {"vantrel --frobnicate", 2, "--frobnicate"},
        {"vantrel --config absent.json", 2, "absent.json"},
        {"vantrel --config wrong.json", 2, "wrong.json.*embedded_content"},
        {"vantrel --config broken.json", 2, "broken.json: not valid JSON at line 2, column 1: .*unexpected ','"},
        {"vantrel --config list.json", 2, "list.json: not a JSON object$"},
        {"vantrel --save-dir blocker/saves", 1, "cannot make the save folder blocker/saves: Not a directory"},
        {"vantrel", 1, "no display"},
        {"vantrel", 1,
         "^vantrel: cannot open the display :4711: nothing answers there, .* set DISPLAY to a display that is "
         "running.$",
         "DISPLAY=:4711"},
        {"vantrel", 1, "cannot open the display :4711 or w-4711: .* set DISPLAY or WAYLAND_DISPLAY to a display",
         "DISPLAY=:4711 WAYLAND_DISPLAY=w-4711 XDG_RUNTIME_DIR=$PWD"},
        {"vantrel", 1, "cannot open the display :4711 with SDL_VIDEODRIVER=x11 \\(.+\\)\\. Unset SDL_VIDEODRIVER",
         "DISPLAY=:4711 SDL_VIDEODRIVER=x11"},
        {"vantrel-driver --config wrong.json", 2, "wrong.json.*embedded_content"},
        {"vantrel-driver --save-dir blocker/saves", 1, "cannot make the save folder"},
        {"vantrel-driver --param lonely", 2, "KEY=VALUE"},
    };
    for (const auto& [command, exit_code, pattern, environment] : cases) {
        EXPECT_EQ(run(command, "", environment), exit_code) << command;
        // Splitting text that ends in a newline leaves an empty last piece, so exactly these two
        // pieces mean one complete line.
        EXPECT_THAT(split(folder_.read("errors"), '\n'), testing::ElementsAre(testing::ContainsRegex(pattern), ""));
    }
}

TEST_F(ProgramsTest, AMisspeltSettingIsNamedAndTheGameGoesOn) {
    folder_.write("misspelt.json", R"({"coef_tim": 1.5, "energy_data": {"availabel": false, "max": 5}})");
    // Reaching the start screen shows that unknown names, at the top or inside a setting, do not
    // stop the game.
    EXPECT_EQ(drive("--config misspelt.json", {"state"}).at(0)["screen"], "START");
    EXPECT_THAT(folder_.read("errors"),
                testing::AllOf(testing::HasSubstr("misspelt.json: \"coef_tim\" is no setting, and is left out\n"),
                               testing::HasSubstr("misspelt.json: \"energy_data.availabel\" is no setting, and is "
                                                  "left out\n")));
}

TEST_F(ProgramsTest, TheDriverHasNoBusinessWithTheCallersDisplay) {
    const auto answers =
        drive("", {"wait 5000", "state"}, "env -u DBUS_SESSION_BUS_ADDRESS DISPLAY=:4711 WAYLAND_DISPLAY=wayland-4711");
    EXPECT_EQ(answers.at(1)["screen"], "START");
}

TEST_F(ProgramsTest, TheDriverAnswersABadCommandWithAnErrorAndGoesOn) {
    // An unknown command, a missing, negative or non-numeric argument, a wrong word, broken JSON,
    // an unknown symbol and a path that cannot be written. The closing "state" shows that the
    // driver still works after them.
    const auto answers = drive("", {"dance", "wait", "wait -1", "tap 1 nan", "focus maybe", "page {", "symbol Nil",
                                    "shot no/such.png", "state"});
    // Leaves out the last answer, and adding on the left keeps an empty list from wrapping below
    // zero.
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) EXPECT_TRUE(answers[i].contains("error")) << i;
    EXPECT_EQ(answers.back()["screen"], "START");
}

TEST_F(ProgramsTest, TheDriverStartsTheGameDrawsItAndRepeatsItself) {
    // A first run only asks where the button is, so that the script can tap it wherever the layout
    // puts it.
    const Json point = drive("", {"wait 5000", "find button_skip_login"}).at(1)["clips"].at(0)["point"];
    const std::vector<std::string> script = {
        "wait 5000", "tap " + point[0].dump() + ' ' + point[1].dump(), "wait 5000", "state", "sounds", "shot a.png"};
    const auto answers = drive("--scale 2", script);
    EXPECT_EQ(answers.at(3)["screen"], "MAP");
    EXPECT_EQ(answers.at(3)["errors"], 0);
    EXPECT_FALSE(answers.at(4)["looping"].empty());
    // Without --save-dir the record lands in a folder under XDG_DATA_HOME, which run() sets to the
    // scratch folder.
    EXPECT_EQ(Json::parse(folder_.read("vantrel/Vantrel.json"))["info"], answers.at(3)["user_data"]);

    const std::string file = folder_.read("a.png");
    const Bitmap shot = decode_picture(file, 0).value();
    EXPECT_EQ(shot.size, (PixelSize{2048, 1536}));
    const std::uint8_t* middle_row = shot.row(shot.size.height / 2);
    // More than 50 different byte values in one row rule out a blank or single-coloured picture.
    EXPECT_GT(std::set(middle_row, middle_row + shot.pitch()).size(), 50U);

    // A save folder of its own gives this run the same fresh start, as the one before has left a
    // record in the usual place. With the same script, all answers must then be equal.
    EXPECT_EQ(drive("--scale 2 --save-dir other", script), answers);
    // The picture was read into `file` before this run wrote over a.png. EXPECT_TRUE keeps a
    // failure from printing both pictures as text.
    EXPECT_TRUE(folder_.read("a.png") == file);
}

}  // namespace
}  // namespace vantrel::test
