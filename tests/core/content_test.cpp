/*
 * Checks how the game's tables, phrases, icons and sounds are read and found. XML goes through the
 * readers in utils, whose results depend on game_data: the mode picks the column of a level, and
 * langs decides which languages a story or phrase gets. Other tests load the tables by address in
 * a shuffled order, look each sound up in the baked bundle, and put phrases with plural groups
 * into text fields.
 */
#include "core/embedded_content_vantrel.h"
#include "support/services_test.h"

namespace vantrel::test {
namespace {

using Content = ServicesTest;

TEST_F(Content, LevelsComeFromTheColumnOfTheMode) {
    const char* xml =
        "\xEF\xBB\xBF"
        R"(<?xml version="1.0"?><MAP><LEVEL level_id="a"><TYPE> hidden1 </TYPE>
        <TIME><F2P>175</F2P><PUB>180.9</PUB></TIME><DARK><F2P>TRUE</F2P><PUB>true</PUB></DARK>
        <HIDE_ELEMS><F2P>2x</F2P></HIDE_ELEMS><AUDIO>ambience=rain=x,inventory</AUDIO></LEVEL></MAP>)";
    // The coefficient applies to the F2P time: 175 * 1.5 is 262.5, which becomes 263. The PUB time
    // of 180.9 is cut to 180 and not multiplied.
    game_data.coef_time = 1.5;
    const LevelRecord f2p = utils.read_levels(xml).at(0);
    // The type loses its spaces, "TRUE" in capitals does not count as true, and "2x" is no number
    // and gives 0. In the audio list, what follows a second '=' is dropped, as is an entry that
    // has none.
    EXPECT_EQ(std::tuple(f2p.type, f2p.time, f2p.dark, f2p.hide_elems), std::tuple("hidden1", 263, false, 0));
    EXPECT_THAT(f2p.audio, testing::ElementsAre(testing::Pair("ambience", "rain")));
    game_data.standalone.active = true;
    const LevelRecord pub = utils.read_levels(xml).at(0);
    EXPECT_EQ(std::tuple(pub.time, pub.dark), std::tuple(180, true));
}

TEST_F(Content, StoriesFallBackToEnglishAndPhrasesDoNot) {
    game_data.langs = {"en", "pt"};
    // Two EN entries make two lines of the story. PT has none and gets the English ones, and RU is
    // left out because langs does not name it.
    EXPECT_EQ(
        utils.read_history(R"(<MAP><HISTORY history_id="0"><EN>a</EN><RU>б</RU><EN>c</EN></HISTORY></MAP>)").at("0"),
        (HistoryRecord{{"EN", {"a", "c"}}, {"PT", {"a", "c"}}}));
    const PhraseTable phrases = utils.read_language(
        R"(<MAP><DYNAMIC_PHRASE scene_id="s" item_id="i" phrase_id="1"><EN><TEXT>Hi</TEXT></EN></DYNAMIC_PHRASE></MAP>)");
    EXPECT_EQ(phrases.at("s/i/1").at("PT").text, "");
}

TEST_F(Content, MalformedAndAbsurdTablesAreRefused) {
    const auto repeated = [](const std::string& tag) {
        std::string xml;
        for (int i = 0; i < 200'000; ++i) xml += tag;
        return xml;
    };
    // The repeated tags open 200,000 levels that are never closed; in the second kind, the "/>"
    // sits inside a quoted value and closes nothing. Such depth must end in an exception and not
    // in an exhausted stack.
    for (const std::string& xml :
         Names{"", "<MAP><LEVEL></MAP>", repeated("<a>"), repeated("<a b='/>'>"), repeated("<a'>'/>")}) {
        EXPECT_THROW(utils.read_levels(xml), std::runtime_error) << xml.substr(0, 20);
    }
}

TEST_F(Content, ByAddressTheTablesMayArriveInAnyOrder) {
    game_data.embedded_content = false;
    Names events;
    utils.on(scope, LOADED, [&] { events.push_back("LOADED"); });
    utils.load_global_resources([&] { events.push_back("complete"); });
    // The requests are turned round so that the answers come in the opposite order. The callback
    // must still run once, and ahead of the LOADED event.
    std::reverse(host.requests.begin(), host.requests.end());
    wait(20ms);
    EXPECT_EQ(events, (Names{"complete", "LOADED"}));
    EXPECT_FALSE(game_data.location_levels().at(0).swc);

    // Settings that name no format, or no such location, get the icons in the format that they are baked in.
    const std::function<void()> settings[] = {
        [] {},
        [&] { game_data.location_data["vantrel"] = {.order = 0, .total_levels = 65}; },
        [&] { game_data.location_data.clear(); },
    };
    for (const auto& change : settings) {
        change();
        utils.load_level_icon(8, [](const ClipPtr&) {});
        // The level index counts from zero and the icon files from one with two digits, so index 8
        // asks for 09.
        EXPECT_EQ(host.take_request().request.url, "embedded_content/icons/vantrel/09.webp");
    }
}

TEST_F(Content, EverySoundOfTheLibraryIsBaked) {
    const AudioLibrary sounds = EmbeddedContentVantrel::get_audio_library();
    EXPECT_EQ(sounds.size(), 115U);
    for (const auto& [name, source] : sounds) EXPECT_TRUE(runtime.host.bundle.read(source.location)) << name;
}

TEST(Phrase, ValuesPairWithPluralGroupsInOrder) {
    const char* russian = "%val [one,few,many]";
    const struct {
        const char* text;
        std::vector<double> values;
        const char* language;
        // In Russian the last digits choose the form: 21 takes the first and 104 the second, but
        // 112 takes the third, as the numbers from 11 to 14 do. French has no rule for three
        // forms, so the group stays as it was written. A %val without a value stays too, and a
        // backslash with N becomes a line break.
        const char* want;
    } cases[] = {
        {russian, {21}, "RU", "21 one"},
        {russian, {104}, "RU", "104 few"},
        {russian, {112}, "RU", "112 many"},
        {russian, {0}, "RU", "0 many"},
        {russian, {1}, "FR", "1 [one,few,many]"},
        {"%val [key,keys], %val [box,boxes], %val", {1, 2}, "EN", "1 key, 2 boxes, %val"},
        {"a]b[c,d %val\\Nnext", {0.5}, "EN", "a]b[c,d 0.5\nnext"},
    };
    for (const auto& row : cases) EXPECT_EQ(expand_phrase(row.text, row.values, row.language), row.want);
}

TEST_F(Content, APhraseKeepsItsMiddleAndItsSizeThroughLanguageChanges) {
    game_data.language["s/i/1"] = {{"EN", {"one", -4}}, {"DE", {"zwei\\nZeilen", 0}}};
    runtime.library.load(
        R"({"symbols": {"Label": {"children": [{"name": "txt", "text": {"box": [0, 0, 200, 90], "size": 24}}]}}})", "");
    const TextFieldPtr field = runtime.library.make("Label")->field("txt");
    // English asks for 4 less than the field's own 24. Showing it twice in a row must give 20
    // again, not 16, so the change is taken from the original size. French has no phrase, so the
    // English text and size stay and the gap is traced.
    for (const char* lang : {"en", "de", "en", "en", "fr"}) {
        user.lang = lang;
        utils.update_text(field, {"s", "i", "1"});
        EXPECT_EQ(field->bounds(), (Rect{0, 0, 200, 90})) << lang;
    }
    EXPECT_EQ(field->font_size(), 20);
    EXPECT_EQ(field->text(), "one");
    EXPECT_TRUE(host.traced("missing phrase s/i/1 in FR"));
}

}  // namespace
}  // namespace vantrel::test
