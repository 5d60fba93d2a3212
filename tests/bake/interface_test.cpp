/*
 * Bakes clips and tables from scratch content and checks the resulting library, the error texts
 * and the files on disk. Interface turns clip markup into picture jobs; run() bakes them through a
 * cache, and link() joins the pictures with the symbols into the library. The cache lies in the
 * scratch folder, so a second run() within a test sees what the first one stored. Table jobs take
 * the same path through run(), and their faults arrive in the batch's errors.
 */
#include "bake/clips/interface.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bake/oven.h"
#include "bake/tables.h"
#include "bake/typography.h"
#include "scratch_content.h"

namespace vantrel::bake {
namespace {

using nlohmann::json;

class BakeTest : public ScratchContent {
protected:
    Batch run(const std::vector<Job>& jobs) const {
        std::ostringstream progress;
        return run_jobs(jobs, Cache(folder / "cache"), 2, progress);
    }

    Interface read(const std::string& symbols) const {
        // Each call overwrites the same file, so a test can read changed clips one after the
        // other.
        write("clips/test.xml", "<clips>" + symbols + "</clips>");
        return {sources, Art(sources)};
    }
};

TEST_F(BakeTest, MakesTheLibraryFromClips) {
    // Top exercises the shorthand: a label without a number is frame 1, b=3 stretches the symbol
    // to three frames, and 2-b becomes frames 2 to 3. The text takes bold from its style but its
    // own size of 20, and cx 0 with a width of 40 puts its left edge at -20.
    const Interface interface = read(R"(<style name="big" size="30" bold="1"/>
        <symbol name="Step"><path d="M0 0H6V3H3V6H0Z"/></symbol>
        <symbol name="Late"><rect width="4" height="4"/><art x="9"><rect width="4" height="4"/></art></symbol>
        <symbol name="Top" labels="a b=3" early="1">
          <clip name="step" symbol="Step" on="2-b" flip="1"><key frame="b" alpha="0" ease="out"/></clip>
          <g y="5"><text style="big" size="20" cx="0" w="40" h="30" en="Hi" de="Hallo"/></g>
        </symbol>)");
    Batch batch = run(interface.picture_jobs());
    json library = json::parse(interface.link(batch.files).value().to_files("i").at("i/clips.json"));
    // link() takes the pictures out of the batch it is given.
    EXPECT_TRUE(batch.files.empty());

    for (json& picture : library["pictures"]) picture.erase("file");
    // Three shapes give two pictures, because the equal squares of Late share one. Step is early
    // since the early Top uses it. Its L shape fills three of the four cells of the hit grid,
    // while the full square needs no grid.
    EXPECT_EQ(library["pictures"], json::parse(R"([
        {"box": [0, 0, 6, 6], "early": true, "hit": {"columns": 2, "rows": 2, "runs": [0, 3]}}, {"box": [0, 0, 4, 4]}])"));
    EXPECT_EQ(library["symbols"]["Top"], json::parse(R"({"frames": 3, "labels": {"a": 1, "b": 3}, "children": [
        {"name": "step", "symbol": "Step", "frames": [2, 3], "scale_x": -1, "keys": [{"frame": 3, "alpha": 0, "ease": "out"}]},
        {"x": -20, "y": 5, "text": {"box": [0, 0, 40, 30], "size": 20, "color": "#4a2c17", "bold": true, "text": "Hi",
                                    "wordings": {"en": "Hi", "de": "Hallo"}}}]})"));
}

TEST_F(BakeTest, RefusesFaultyClips) {
    const std::pair<std::string, std::string> cases[] = {
        {"<clip symbol='B'/>", "<clip> uses the unknown symbol B"},
        {"<clip symbol='A'/>", "<clip> puts A inside itself"},
        {"<clip name='c' colour='red'/>", R"(<clip name="c"> has an unknown attribute colour)"},
        {"<clip on='2'/>", "<clip> names the frame 2, which A doesn't have"},
        {"<clip name='c'/><clip name='c'/>", R"(<clip name="c"> has the name of a sibling)"},
        {"<text style='s' w='1' h='1'/>", "<text> has the unknown style s"},
    };
    for (const auto& [children, problem] : cases) {
        const Interface interface = read("<symbol name='A'>\n" + children + "</symbol>");
        EXPECT_EQ(interface.errors(), std::vector{"content/clips/test.xml:2: " + problem});
        Files nothing;
        // With any of these faults there is no library, even though no picture is missing from the
        // call.
        EXPECT_FALSE(interface.link(nothing));
    }
}

TEST_F(BakeTest, RedoesOnlyWhatChangedOrIsDamaged) {
    const auto baked_with = [&](const std::string& radius) {
        write("art/kit.xml", "<kit><piece name='disc'><circle r='" + radius + "'/></piece></kit>");
        return run(read("<symbol name='A'><draw piece='disc'/></symbol><symbol name='B'><circle r='9'/></symbol>")
                       .picture_jobs())
            .baked;
    };
    EXPECT_EQ(baked_with("4"), 2);
    EXPECT_EQ(baked_with("4"), 0);
    // Only disc has changed; the picture of B comes from the cache.
    EXPECT_EQ(baked_with("5"), 1);
    for (const auto& entry : std::filesystem::directory_iterator(folder / "cache")) {
        // One byte less in each cached file has to be noticed, so both pictures are baked again
        // although their inputs are the same.
        resize_file(entry, entry.file_size() - 1);
    }
    EXPECT_EQ(baked_with("5"), 2);
}

TEST_F(BakeTest, RemovesOnlyItsOwnStaleFiles) {
    const auto data = folder / "data";
    write_file(data / "notes.txt", "not baked");
    publish({{"a/old", "1"}, {"kept", "2"}}, data, true);
    publish({{"kept", "3"}}, data, false);
    EXPECT_TRUE(exists(data / "a/old"));
    // a/old was missing from the second publish as well, yet it is still known as a published file
    // and goes now. The notes stay because publish() did not write them.
    publish({{"kept", "3"}}, data, true);
    EXPECT_FALSE(exists(data / "a/old"));
    EXPECT_EQ(read_file(data / "kept"), "3");
    EXPECT_TRUE(exists(data / "notes.txt"));
}

TEST_F(BakeTest, PhrasesNeedEveryLanguageAndAnIdOfTheirOwn) {
    const auto table = [](const std::string& tags) {
        // The ids are fixed, so any two files made by this function repeat each other's phrase.
        std::string xml = "<MAP><DYNAMIC_PHRASE scene_id='s' item_id='i' phrase_id='1'>";
        for (const std::string& tag : split(tags)) xml += '<' + tag + "><TEXT>a</TEXT></" + tag + '>';
        return xml + "</DYNAMIC_PHRASE></MAP>";
    };
    const std::string place = "tables/language: content/tables/language/b.xml:1: <DYNAMIC_PHRASE> ";
    write("tables/language/a.xml", table("EN RU FR ES PT DE"));
    EXPECT_TRUE(run(table_jobs(sources)).errors.empty());
    write("tables/language/b.xml", table("EN RU FR ES DE"));
    EXPECT_EQ(run(table_jobs(sources)).errors, std::vector{place + "needs one PT"});
    write("tables/language/b.xml", table("EN RU FR ES PT DE"));
    EXPECT_EQ(run(table_jobs(sources)).errors,
              std::vector{place + "repeats s/i/1 from content/tables/language/a.xml:1"});
}

TEST_F(BakeTest, FrenchMarksKeepTheirNoBreakSpaces) {
    // An empty mark means that no fault is expected. The first text shows the exceptions: no space
    // within the pair ?! and none in the time 10:30. The narrow no-break space is refused like a
    // plain one, and so is a mark with no space before it.
    const struct {
        const char* text;
        const char* mark;
    } cases[] = {
        {"Merci\u00a0! Bien vu\u00a0? Gel\u00a0: un\u00a0; «\u00a0On boucle\u00a0!\u00a0» Quoi\u00a0?! 10:30", ""},
        {"Promo !", "!"},
        {"Bien vu\u202f?", "?"},
        {"Un coup de main ?", "?"},
        {"Énergie totale : %val", ":"},
        {"sans cesse ; j’ai", ";"},
        {"Prêt\u00a0? Partez!", "!"},
        {"«\u00a0On boucle\u00a0! »", "»"},
        {"« On boucle\u00a0!\u00a0»", "«"},
    };
    for (const auto& each : cases) {
        const std::string fault = french_spacing_fault(each.text);
        EXPECT_EQ(fault.empty(), *each.mark == 0) << each.text << ": " << fault;
        if (*each.mark) {
            // The message ends with the mark at fault, which shows that the right one was found
            // among several.
            EXPECT_THAT(fault, ::testing::EndsWith(std::string("its \"") + each.mark + '"'));
        }
    }
    write("tables/language/a.xml",
          "<MAP><DYNAMIC_PHRASE scene_id='s' item_id='i' phrase_id='1'><EN><TEXT>Sale!</TEXT></EN>"
          "<RU><TEXT>a</TEXT></RU><FR><TEXT>Promo !</TEXT></FR><ES><TEXT>a</TEXT></ES><PT><TEXT>a</TEXT></PT>"
          "<DE><TEXT>a</TEXT></DE></DYNAMIC_PHRASE></MAP>");
    write("tables/history.xml", "<MAP><HISTORY history_id='0'><EN>Go!</EN><FR>En route !</FR></HISTORY></MAP>");
    // Sale! and Go! pass, as the rule concerns the French texts alone. The two tables are separate
    // jobs, so their errors are compared in any order.
    EXPECT_THAT(run(table_jobs(sources)).errors,
                ::testing::UnorderedElementsAre(
                    ::testing::HasSubstr("a.xml:1: <TEXT> \"Promo !\" needs a no-break space"),
                    ::testing::HasSubstr("history.xml:1: <FR> \"En route !\" needs a no-break space")));
}

}  // namespace
}  // namespace vantrel::bake
