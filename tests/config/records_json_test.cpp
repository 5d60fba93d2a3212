/*
 * Checks how JSON becomes a player's record and the game's settings, and what is said about values
 * that do not fit. A record starts from the built-in first values, is overlaid with the JSON, and
 * keeps unknown keys so that they are there again when it is saved. A setting is laid into a
 * Config by its key: a value of the wrong type throws and changes nothing, while an unknown key is
 * returned by its place and the rest still goes in.
 */
#include "config/records_json.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

namespace vantrel {
namespace {

UserData read(const char* text) {
    return read_user_data(parse_json(text), built_in_config().init_user_data);
}

TEST(PlayerRecord, MissingFieldsTakeTheFirstValuesAndUnknownKeysSurvive) {
    UserData record =
        read(R"({"coins": 7, "pet": {"name": "Ink"}, "bonuses": {"hint": 1}, "energy_info": {"boost": [2]},
        "achievements": {"shown": [], "items": {"amount": 3}}, "levels_passed": {"vantrel": [{"stars": 2, "medal": "tin"}]},
        "receive_gift": {"user_id": 12, "note": "hi"}})");
    // The bombs and the energy are absent from the JSON, so 5 and 15 come from the built-in
    // record. The gift's user_id came as the number 12 and is held as text.
    EXPECT_EQ(record.bonus_count("bomb"), 5);
    EXPECT_EQ(record.energy_info.energy, 15);
    EXPECT_EQ(record.achievement_count("items"), 3);
    EXPECT_EQ(record.receive_gift->user_id, "12");

    // An emptied optional must vanish from the saved JSON together with the unknown "note" that it
    // carried, while the unknown keys elsewhere stay.
    record.receive_gift.reset();
    const Json saved = as_json(record);
    EXPECT_EQ(saved["coins"], 7);
    EXPECT_EQ(saved["pet"]["name"], "Ink");
    EXPECT_EQ(saved["energy_info"]["boost"], Json::array({2}));
    EXPECT_EQ(saved["levels_passed"]["vantrel"][0]["medal"], "tin");
    EXPECT_FALSE(saved.contains("receive_gift"));
}

TEST(PlayerRecord, ValuesOfTheWrongTypeAreRefusedByKey) {
    // Brackets nested 100,000 deep would exhaust the stack of a reader that recurses without a
    // limit. The text must be refused with an ordinary RecordError, under the name of the whole
    // record.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::pair<const char*, const char*> cases[] = {
        {R"({"coins": "many"})", "coins"},
        {R"({"coins": 1e30})", "coins"},
        {R"({"energy_info": {"unlimit": 1}})", "energy_info.unlimit"},
        {R"({"levels_passed": {"vantrel": [null]}})", "levels_passed.vantrel[]"},
        {"[]", "user_data"},
        {"{", "user_data"},
        {deep.c_str(), "user_data"},
    };
    for (const auto& [text, key] : cases) {
        EXPECT_THAT([json = text] { read(json); }, testing::ThrowsMessage<RecordError>(testing::HasSubstr(key)));
    }
}

TEST(Settings, AreReplacedWholeOrNotAtAll) {
    Config config = built_in_config();
    EXPECT_THAT(replace_setting(config, "urls", {{"audio", "sounds/"}}), testing::IsEmpty());
    EXPECT_EQ(config.urls.audio, "sounds/");
    EXPECT_EQ(config.urls.levels, "");

    // The max of 9 is good by itself, but the bad wait_time refuses the whole setting, so max is
    // still 5 afterwards.
    EXPECT_THROW(replace_setting(config, "energy_data", {{"max", 9}, {"wait_time", "soon"}}), RecordError);
    EXPECT_EQ(config.energy_data.max, 5);
    EXPECT_THROW(replace_setting(config, "dim", {{"W", 800}}), RecordError);
    EXPECT_THROW(replace_setting(config, "langs", Json::array()), RecordError);
    EXPECT_EQ(config.dim.imageW, 840);

    replace_setting(config, "ads",
                    parse_json(R"({"preroll": {"probability": 30}, "banner": {"top_banner": {"available": true}}})"));
    EXPECT_EQ(config.ads->slots.at("preroll").probability, 30);
    EXPECT_TRUE(config.ads->banner->top_banner->available);
}

// The places are compared in order, and that order is alphabetical rather than the order of the
// text: "ads.banner" comes ahead of "ads.preroll". List entries count from zero, so the second
// shop item is shop[1].
TEST(Settings, WhatTheyLeaveOutIsNamedByItsPlace) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {R"({"colour": {"available": false}})", {"colour"}},
        {R"({"energy_data": {"availabel": false, "max": 5}})", {"energy_data.availabel"}},
        {R"({"shop": [{"item_id": "a"}, {"item_id": "b", "prize": 2}]})", {"shop[1].prize"}},
        {R"({"ads": {"preroll": {"probabilty": 30}, "banner": {"lsm": {"slott": "1"}, "top_baner": {}}}})",
         {"ads.banner.lsm.slott", "ads.banner.top_baner", "ads.preroll.probabilty"}},
        {R"({"init_user_data": {"coins": 3, "pet": "Ink", "achievements": {"items": {"amount": 1, "by": 2}}}})",
         {"init_user_data.achievements.items.by", "init_user_data.pet"}},
        // The keys of a map are its entries', an empty map may come as an empty list, and a null is no value.
        {R"({"standalone": {"active": true, "recharge_time": {"hint": 3, "kite": 9}}})", {}},
        {R"({"location_data": []})", {}},
        {R"({"energy_data": {"available": true, "later": null}})", {}},
    };
    for (const auto& [text, places] : cases) {
        Config config = built_in_config();
        const Json setting = parse_json(text);
        // For an object, key() refers to the string held inside setting, so the reference outlives
        // the temporary iterator but not setting itself.
        const std::string& key = setting.items().begin().key();
        EXPECT_EQ(replace_setting(config, key, setting[key]), places) << text;
    }
    // A misspelt key does not hold the setting back: max is taken, and available is false without
    // having been named.
    Config config = built_in_config();
    replace_setting(config, "energy_data", parse_json(R"({"availabel": false, "max": 3})"));
    EXPECT_EQ(config.energy_data.max, 3);
    EXPECT_FALSE(config.energy_data.available);
}

}  // namespace
}  // namespace vantrel
