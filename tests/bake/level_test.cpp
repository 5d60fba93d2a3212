/*
 * Builds small levels from markup and checks what the baker refuses and what it produces. level()
 * parses and reads one, compose() draws it, and faults_of() judges the two together and returns
 * its complaints as texts. The LevelBaker tests use the project's real props and dictionary, while
 * LevelJobs writes a journey into scratch content and runs the actual bake job. Besides single
 * levels, the tests cover the scene library made from a level and the limit on how often a journey
 * may ask for the same prop.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "bake/level/fairness.h"
#include "bake/level/level_jobs.h"
#include "bake/level/scene_library.h"
#include "bake/level/tables.h"
#include "scratch_content.h"

namespace vantrel::bake::levels {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Each entry gives a mark, a prop and its x. The star makes a thing to find, and the dollar sign
// supplies the final item, without which a level is refused.
constexpr const char* fair_things = "*owl:100 *teapot:200 *anchor:300 $page:400";

class LevelBaker : public testing::Test {
protected:
    /// A plain wall with enough props on it, followed by `body`.
    Level level(const std::string& settings, const std::string& body, int number = 2) const {
        const std::string xml = "<level asks='2' seconds='60' icon='0 0 400' " + settings +
                                "><name en='a' ru='a' fr='a' de='a'/><rect width='1200' height='900' fill='#345'/>"
                                "<repeat count='80'><pin y='20' size='12'>egg:{i * 14 + 20}</pin></repeat>\n" +
                                body + "</level>";
        return read_level(parse_xml(xml, "test.xml"), number, art, Dictionary::load(sources.content / "tables/words"));
    }

    std::vector<std::string> faults(const std::string& settings, const std::string& body) const {
        const Level read = level(settings, body);
        return faults_of(read, compose(read));
    }

    const Sources sources{VANTREL_SOURCE_DIR "/content",
                          VANTREL_SOURCE_DIR "/node_modules/@iconify-json/noto/icons.json"};
    // Declared after sources because it is built from them, and members are initialised in the
    // order of their declaration.
    const Art art{sources};
};

TEST_F(LevelBaker, AcceptsAFairLevel) {
    EXPECT_THAT(faults("kind='words'", std::string("<on y='300'>") + fair_things + "</on>"), ElementsAre());
}

TEST_F(LevelBaker, NamesEveryUnfairThingAtOnce) {
    // Each entry breaks a rule of its own: the owl is only 20 in size, the rectangle drawn later
    // hides the teapot at 200, the anchor stands at x = 10, pear and lemon are 30 apart, and
    // smudge has the colour of the wall. The clown face and the text do not suit a mirrored level,
    // and no entry is marked as the final item.
    const auto found = faults("kind='words' mirrored='true'",
                              "<piece name='smudge'><rect width='128' height='128' fill='#345'/></piece>"
                              "<on y='300'>*owl:100:20 *teapot:200 *anchor:10 *red-apple:400 green-apple:500 "
                              "*pear:600 *lemon:630 *smudge:800 clown-face:900 no-such-prop:1000</on>"
                              "<rect x='160' y='265' width='80' height='50'/><text>a</text>");
    const std::pair<const char*, const char*> wanted[] = {
        {"test.xml:2: owl", "across"}, {"teapot", "visible"},     {"anchor", "edge"},
        {"red-apple", "green-apple"},  {"pear", "that of lemon"}, {"smudge", "contrast"},
        {"smudge", "no word"},         {"clown-face", "faces"},   {"no-such-prop", "no known piece"},
        {"test.xml:2", "mirrored"},    {"test.xml", "final item"}};
    // Matching by parts of the text leaves the order free and allows further complaints.
    for (const auto& [culprit, problem] : wanted) {
        EXPECT_THAT(found, Contains(AllOf(HasSubstr(culprit), HasSubstr(problem))));
    }
}

TEST_F(LevelBaker, RefusesAWordThatAlsoFitsAnotherThingOnTheListOrADecoy) {
    // The owl's words begin or head those of the teapot, also on the list, and of the lemon, which is no thing to find
    // and yet is where a player sent for the clock would tap. The anchor's words only look alike, and the pear's are
    // the owl's own, which makes it a twin.
    const auto found = faults("kind='words'",
                              "<words>owl = Clock | Часы | Pendule | Uhr\n"
                              "teapot = Wall clock | Настенные часы | Pendule murale | Wanduhr\n"
                              "lemon = Mantel clock | Каминные часы | Pendule de cheminée | Kaminuhr\n"
                              "anchor = Clockwork | Часовой механизм | Caisse de pendule | Ruhr\n"
                              "pear = Clock | Часы | Pendule | Uhr</words>"
                              "<on y='300'>" +
                                  std::string(fair_things) + " lemon:600 pear:800</on>");
    const auto clash = [](const char* word, const char* language, const std::string& other, const char* other_word) {
        return AllOf(HasSubstr("test.xml:6: owl at 100:"),
                     HasSubstr(std::string("\"") + word + "\" (" + language + ")"),
                     HasSubstr("fits " + other + ", \"" + other_word + '"'));
    };
    const std::string teapot = "teapot at 200", lemon = "the decoy lemon at 600";
    // Clock and Часы close the longer names, and Uhr closes the compound Wanduhr, but in French
    // the head comes first: Pendule fits Pendule murale and not Caisse de pendule. The pear shares
    // all the owl's words and is reported once as a twin, not again for each language. The list is
    // compared in order, so the decoy's clashes come before those of the teapot.
    EXPECT_THAT(found,
                ElementsAre(HasSubstr("twin, pear at 800"), clash("Clock", "en", lemon, "Mantel clock"),
                            clash("Часы", "ru", lemon, "Каминные часы"),
                            clash("Pendule", "fr", lemon, "Pendule de cheminée"), clash("Uhr", "de", lemon, "Kaminuhr"),
                            clash("Clock", "en", teapot, "Wall clock"), clash("Часы", "ru", teapot, "Настенные часы"),
                            clash("Pendule", "fr", teapot, "Pendule murale"), clash("Uhr", "de", teapot, "Wanduhr")));
}

TEST_F(LevelBaker, RefusesAWordThatFitsAThingBeforeItOnTheList) {
    // The teapot's words begin or head those of the owl, which the baker meets first.
    const auto found = faults("kind='words'",
                              "<words>owl = Wall clock | Настенные часы | Pendule murale | Wanduhr\n"
                              "teapot = Clock | Часы | Pendule | Uhr</words>"
                              "<on y='300'>" +
                                  std::string(fair_things) + "</on>");
    const auto clash = [](const char* word, const char* language, const char* other_word) {
        return AllOf(HasSubstr("teapot at 200: its word \"" + std::string(word) + "\" (" + language + ")"),
                     HasSubstr("fits owl at 100, \"" + std::string(other_word) + '"'));
    };
    // The complaint goes to the teapot, whose word is the wider one, although the owl stands first
    // on the list. The check thus has to look both ways along it.
    EXPECT_THAT(found, ElementsAre(clash("Clock", "en", "Wall clock"), clash("Часы", "ru", "Настенные часы"),
                                   clash("Pendule", "fr", "Pendule murale"), clash("Uhr", "de", "Wanduhr")));
}

TEST_F(LevelBaker, AThingLeavesNeitherHoleNorShadowInTheBackdrop) {
    const Raster with = compose(level("kind='sample'", "<on y='300' shadow='ground'>*owl:100</on>")).backdrop;
    const Raster without = compose(level("kind='sample'", "")).backdrop;
    // Compared byte for byte, so even a faint rest of the ground shadow would be noticed.
    EXPECT_EQ(std::memcmp(with.pixels().data(), without.pixels().data(), with.pixels().size_bytes()), 0);
}

TEST_F(LevelBaker, TheHalvesShareOneBackdropAndEachPairHasOnePatchAndTwoHitShapes) {
    const Level read = level("kind='differences'", "<on y='300'>owl:100~gone teapot:300~hue120</on>");
    const Library library = scene_library(read, compose(read), SceneTrimmings(art), "Root");
    const auto& scene = library.symbols.at("Root").children;
    // Equal indices mean that both halves refer to one stored picture rather than to two copies.
    EXPECT_EQ(std::get<PictureRef>(scene[0].content).index, std::get<PictureRef>(scene[1].content).index);
    for (const std::string pair : {"diff1_", "diff2_"}) {
        const auto &upper = library.symbols.at(pair + "1").children, &lower = library.symbols.at(pair + "2").children;
        // Two hit areas and one patch make three: the patch lies in one half only, and the other
        // half shows the plain backdrop.
        EXPECT_EQ(upper.size() + lower.size(), 3u);
        // The area is the last child in both halves, with or without a patch before it, and
        // std::get throws if something else is found there.
        EXPECT_EQ(std::get<Area>(upper.back().content).box, std::get<Area>(lower.back().content).box);
    }
}

TEST_F(LevelBaker, RefusesAJourneyThatAsksForOnePropInMoreLevelsThanTheBound) {
    // The owl is asked for in three levels, as a thing, a target and a difference; the teapot in two, once twice over;
    // scenery, what a target becomes and a changing piece of scenery ask for nothing.
    const Level journey[] = {
        level("kind='pictures'", "<on y='300'>*owl:100 *teapot:200 *teapot:300 $page:400</on>", 1),
        level("kind='words'", "<on y='300'>!anchor:100 @owl:200~=teapot teapot:300 $page:400</on>", 2),
        level("kind='differences'", "<on y='300'>owl:100~gone</on><differ><prop name='teapot'/></differ>", 3),
        level("kind='pictures'", "<on y='300'>*teapot:100 owl:200 $page:300</on>", 4),
        level("kind='sample'", "<on y='300'>*anchor:100 *anchor:300 teapot:500</on>", 5)};
    std::vector<const Level*> levels;
    // The pointers refer to the array above, which has to outlive the calls below.
    for (const Level& each : journey) levels.push_back(&each);
    // The teapot is a thing to find in levels 1 and 4 only, its two places in level 1 counting
    // once, so it stays within the bound of 2.
    EXPECT_THAT(overused_things(levels, 2), ElementsAre("owl is a thing to find in 3 levels, more than 2: 1, 2, 3"));
    EXPECT_THAT(overused_things(levels, 3), IsEmpty());
    // Without level 1 the owl is left with levels 2 and 3, and the anchor has 2 and 5, so both
    // pass a bound of 1. The teapot keeps level 4 alone.
    EXPECT_THAT(overused_things(std::span(levels).subspan(1), 1), ElementsAre(HasSubstr("anchor"), HasSubstr("owl")));
}

class LevelJobs : public ScratchContent {};

TEST_F(LevelJobs, TheBakeRefusesAJourneyThatAsksForOnePropInMoreThanTenLevels) {
    write("art/scene.xml",
          "<kit><piece name='scene-word-label'/><piece name='scene-sparkle'/>"
          "<piece name='scene-divider'/></kit>");
    std::filesystem::create_directories(sources.content / "sound");
    const auto error_of_tables = [&](int levels) {
        // The files of an earlier call stay in place, so the calls have to come with rising
        // numbers: the second one rewrites ten levels and adds the eleventh.
        for (int number = 1; number <= levels; ++number) {
            // Each level asks for dot twice, which still counts as one level towards the limit.
            write("levels/" + two_digits(number) + "-place.xml",
                  "<level kind='sample' asks='2' seconds='60' icon='0 0 400'><name en='a' ru='a' fr='a' de='a'/>"
                  "<on y='300'>*dot:100 *dot:300</on></level>");
        }
        for (const Job& job : level_jobs(sources, Art(sources))) {
            // Only the job for the tables is run, and its error text is the result.
            if (job.name == "levels/tables") return error_of(job.bake);
        }
        // Returned if no job bears that name; the expectation for eleven levels then fails.
        return std::string("no tables");
    };
    // The scratch levels may be refused for other reasons, so the test looks just for the
    // complaint about the limit.
    EXPECT_THAT(error_of_tables(10), Not(HasSubstr("thing to find")));
    EXPECT_THAT(
        error_of_tables(11),
        HasSubstr("the levels are refused:\n  dot is a thing to find in 11 levels, more than 10: 1, 2, 3, 4, 5, "
                  "6, 7, 8, 9, 10, 11"));
}

}  // namespace
}  // namespace vantrel::bake::levels
