// Feeds the readers of outside input with mutations of sound input. Each may refuse it, but must not crash, and
// what it accepts must be usable. VANTREL_FUZZ_ROUNDS makes the run longer; it finds most under the sanitizers.

#include <cstdlib>

#include "config/records_json.h"
#include "platform_api/fb_api.h"
#include "platform_api/ok_api.h"
#include "support/services_test.h"

namespace vantrel::test {
namespace {

// GoogleTest builds a new fixture for each test, so random_ starts afresh every time and the tests
// do not shift one another's mutations.
class Fuzz : public ServicesTest {
protected:
    // The sound input is read first and outside the try, so a reader that refuses it fails the
    // test. Each round then reads a copy with one to three changes. Only std::runtime_error counts
    // as a refusal: a std::out_of_range, say, leaves feed and fails the test.
    void feed(const std::string& sound_input, const std::function<void(const std::string&)>& read) {
        read(sound_input);
        const char* rounds = std::getenv("VANTREL_FUZZ_ROUNDS");
        // A value that is no number makes std::stoi throw and so fails the test; zero or less
        // leaves only the sound input to read.
        for (int round = rounds ? std::stoi(rounds) : 200; round > 0; --round) {
            // Every round starts from the sound text again, as changes that piled up would soon
            // leave nothing a reader gets far into.
            std::string input = sound_input;
            for (std::size_t changes = 1 + random_.index(3); changes > 0; --changes) mutate(input);
            try {
                read(input);
            } catch (const std::runtime_error&) {
                // Refused, as it may be.
            }
            host.trace.clear();
        }
    }

    std::string file(const std::string& path) { return runtime.host.bundle.read("embedded_content/" + path).value(); }

    // Holds nested objects, lists, text, numbers and a null, so that changes strike many shapes.
    // Here user_id in the rating is text; in ServerAnswers it is a number.
    const std::string record = R"({"coins": 9, "lang": "ru", "energy_info": {"energy": 2, "timestamp": 5, "unlimit":
        {"timestamp": 1, "duration": 24}}, "levels_passed": {"vantrel": [{"stars": 3, "score": 7, "new": {"0": [1]}}]},
        "achievements": {"shown": {"1": true}, "items": {"amount": 4}, "timestamps": [1, 2], "login": 3},
        "bonuses": {"hint": 1}, "rating": [{"user_id": "2", "score": 1, "gift_id": "hint"}], "other": [{"a": null}]})";

private:
    // The text must not be empty, since a position in it is drawn. Three changes take too little
    // from the inputs used here to empty them.
    void mutate(std::string& text) {
        static const Names values{"null", "true", "-1",   "0",  "999999999", "-999999999",
                                  "1e99", "0.5",  "\"\"", "[]", "{}",        "[[]]"};
        // The last mark is built from a character, as the literal "\0" would give an empty string.
        // "\xF0" opens a four-byte UTF-8 character that nothing completes.
        static const Names marks{"\"",  "'", "<", ">", "/>", "</", "<!--", "<![CDATA[",
                                 "&#x", "&", "[", "{", "}",  ",",  "\xF0", {'\0'}};
        const std::size_t at = random_.index(text.size());
        const std::size_t length = random_.index(12);
        // Half of the draws, 3 to 5, fall to the default and replace a value. Text without a colon
        // after the position then stays as it is.
        switch (random_.index(6)) {
            case 0:
                text.erase(at, length);
                break;
            case 1:
                text.insert(at, text.substr(random_.index(text.size()), length * length));
                break;
            case 2:
                text.insert(at, marks[random_.index(marks.size())]);
                break;
            default:
                // Another value in a JSON member's place mostly keeps the syntax whole, and so gets further.
                if (const std::size_t colon = text.find(':', at); colon != std::string::npos) {
                    // With [] drawn, {"hint": 1} becomes {"hint":[]}. If no comma or brace
                    // follows, the count is huge and replace stops at the end of the text.
                    text.replace(colon + 1, text.find_first_of(",}", colon) - colon - 1,
                                 values[random_.index(values.size())]);
                }
        }
    }

    Random random_{1};
};

TEST_F(Fuzz, PlayerRecord) {
    log_in_locally();
    feed(record, [&](const std::string& text) {
        user = read_user_data(parse_json(text), game_data.init_user_data);
        utils.update_energy({});
        for (const char* kind : {"playtime", "playdays", "3stars", "win"})
            achievements.update_achievement({.kind = kind});
        utils.get_total_score();
        // What the game has stored must be readable again, even without defaults to fall back on.
        // The check stands here because feed would take a std::runtime_error for a refusal.
        EXPECT_NO_THROW(read_user_data(stored_record(), {})) << text;
    });
}

TEST_F(Fuzz, Override) {
    const char* settings = R"({"langs": ["en"], "shop": [{"item_id": "a", "type": "coins", "amount": 5, "price": 0.5}],
        "energy_data": {"available": true, "max": 5, "wait_time": 15}, "win_bonus": {"init": [{"type": "hint", "amount": 1}]},
        "bonus_packs": {"hint": [{"amount": 3, "price": 2}]}, "ads": {"preroll": {"lsm": {"slot": 1}}, "banner": {}}})";
    feed(settings, [&](const std::string& text) {
        const Json json = parse_json(text);
        // A mutation can leave valid JSON that is a list or a number, which has no settings to
        // replace.
        if (!json.is_object()) return;
        // Nothing puts game_data back between rounds, so later rounds run on a mixture of what
        // earlier ones have set.
        for (const auto& setting : json.items()) replace_setting(game_data, setting.key(), setting.value());
        user = game_data.init_user_data;
        utils.update_energy({});
        utils.add_win_bonus(utils.get_win_bonus(0));
        utils.buy_bonus_pack({"hint"}, [](const Result&) {});
    });
}

TEST_F(Fuzz, ServerAnswers) {
    api.social = true;
    log_in_to_server();
    const char* answer =
        R"({"success": true, "energy_info": {"energy": 1, "timeout": 9}, "rating": [{"user_id": 2, "score": 1}]})";
    // The same text answers every request. The loop runs until the queue is empty, so a request
    // made while an answer is handled gets its answer too and none is left for the next round.
    feed(answer, [&](const std::string& text) {
        utils.level_start(0, [](const Result&) {});
        utils.get_rating([](const auto&) {});
        while (!host.requests.empty()) host.take_request().on_done({.ok = true, .body = text});
    });
}

TEST_F(Fuzz, PageMessages) {
    FbApi facebook(game_data);
    OkApi ok(game_data, std::make_unique<PageOkKit>(runtime));
    // Both calls are made once, before any message is fed, so that the friends and purchase
    // messages come after a call they can belong to.
    facebook.get_friends([](const auto&) {});
    ok.purchase_item(game_data.shop.front());
    for (
        const char* message : {
            R"({"call_id": "login", "user_id": "7", "user_data": {"id": 7, "picture": {"data": {"url": "x"}}}})",
            R"({"call_id": "friends", "response": {"data": [{"id": "2"}]}, "method": "showInvite", "result": "ok", "data": "1,2"})",
            R"({"call_id": "purchase", "item_id": "a", "response": {"status": "completed"}, "method": "showPayment"})",
        }) {
        feed(message, [&](const std::string& text) { runtime.flash_call.emit(text); });
    }
}

TEST_F(Fuzz, Tables) {
    // Cuts the table after the first end tag at or beyond byte 1000 and closes the root again,
    // which keeps rounds quick and the XML whole. With </LEVEL> found at 1200, the first 1208
    // bytes stay.
    const auto first_records = [&](const std::string& path, const std::string& end_tag) {
        const std::string xml = file("xml/" + path);
        return xml.substr(0, xml.find(end_tag, 1000) + end_tag.size()) + "</MAP>";
    };
    feed(first_records("local/levels_vantrel.xml", "</LEVEL>"),
         [&](const std::string& xml) { utils.read_levels(xml); });
    feed(first_records("global/language.xml", "</DYNAMIC_PHRASE>"), [&](const std::string& xml) {
        // A phrase without an RU text makes at() throw std::out_of_range, which feed lets through,
        // so read_language has to refuse such a table itself.
        for (const auto& phrase : utils.read_language(xml)) expand_phrase(phrase.second.at("RU").text, {1, -5}, "RU");
    });
}

TEST_F(Fuzz, SceneFiles) {
    const std::string scene = file("levels/vantrel/level_01.scene");
    constexpr std::size_t header = 12;
    // The length follows the eight bytes of the mark, lowest byte first: 10 27 00 in hexadecimal
    // gives 10000. Without the casts a byte above 7F could turn negative where char is signed.
    // Three bytes suffice for JSON below 16 MiB.
    const std::size_t json_size = static_cast<std::uint8_t>(scene[8]) | static_cast<std::uint8_t>(scene[9]) << 8 |
                                  static_cast<std::uint8_t>(scene[10]) << 16;
    feed(scene.substr(header, json_size), [&](const std::string& json) {
        std::string bytes = "VNTSCENE";
        // The length is written anew for the mutated JSON, or nearly every change of size would be
        // refused before the JSON is looked at. A size of 300 becomes the bytes 2C 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(json.size() >> shift);
        const ClipPtr root =
            runtime.library.make(runtime.library.read_scene(bytes + json + scene.substr(header + json_size)));
        for (const ClipPtr& thing : root->children()) {
            thing->hit_test(thing->to_stage());
            thing->show_frame(thing->total_frames());
        }
    });
}

}  // namespace
}  // namespace vantrel::test
