/*
 * Parses each content table into an XML tree and copies its records into plain structures, in
 * document order. Every reader goes through the same record loop, and per-language values are
 * collected for the configured languages only. Titles, names, descriptions and stories turn to
 * English where a language has no element; the phrase table does not. Numbers pass through one
 * bounding step, so odd input cannot overflow later sums.
 */
#include "core/table_readers.h"

#include <cstdlib>

#include "engine/geometry.h"
#include "engine/strings.h"
#include "utils/xml.h"

namespace vantrel {
namespace {

/// Far enough inside `int` for seconds to be counted in milliseconds.
int bounded(double number) {
    // A million seconds is 1,000,000,000 milliseconds, still below the 2,147,483,647 that a 32-bit
    // `int` can hold.
    constexpr double largest = 1e6;
    // NaN needs its own test, since `clamp` would let it through and converting it to `int` is
    // undefined. Infinities are simply clamped.
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp(number, -largest, largest));
}

/// The fraction is dropped; a text that is no number gives 0.
int integer(const XmlElement& element) {
    char* end = nullptr;
    const double number = std::strtod(element.text.c_str(), &end);
    // The whole text must be used up: "12.7" gives 12, but "12px" and "12 " give 0. Empty text
    // also ends at once and gives 0.
    return *end == '\0' ? bounded(number) : 0;
}

// Only the exact lower-case word counts; "TRUE" and "1" are false.
bool boolean(const XmlElement& element) {
    return element.text == "true";
}

/// What `read` makes of each configured language, given its code.
template <class Read>
auto per_language(const Config& config, const Read& read) {
    ByLanguage<decltype(read(std::string()))> entries;
    // A configured "ru" reads the element RU and is stored under "RU", so look-ups must use upper
    // case.
    for (const std::string& lang : config.langs) entries[upper_case(lang)] = read(upper_case(lang));
    return entries;
}

// Only a missing element leads to English; one that is present but empty is used as it is.
std::string or_english(const XmlElement& parent, const std::string& language) {
    return parent.has(language) ? language : "EN";
}

ByLanguage<std::string> texts(const Config& config, const XmlElement& parent) {
    return per_language(config, [&](const std::string& language) { return parent[or_english(parent, language)].text; });
}

// "a=x,b=y" gives two pairs. A piece without "=" is skipped, and a repeated name keeps its last
// value.
std::map<std::string, std::string> audio_pairs(const std::string& text) {
    std::map<std::string, std::string> pairs;
    for (const std::string& piece : split(text, ',')) {
        if (const std::vector<std::string> sides = split(piece, '='); sides.size() > 1) pairs[sides[0]] = sides[1];
    }
    return pairs;
}

LevelRecord level_record(const Config& config, const XmlElement& level) {
    const bool standalone = config.standalone.active;
    // These settings hold one value for the standalone game and one for the other mode, and this
    // picks between them.
    const auto column = [&](const char* name) -> const XmlElement& { return level[name][standalone ? "PUB" : "F2P"]; };
    // Outside standalone mode the time is scaled by `coef_time` and rounded: 45 with a factor of
    // 1.5 is 67.5 and becomes 68. It is bounded again afterwards because the product can leave the
    // range that `integer` ensured.
    LevelRecord record{
        .level_id = level.attribute("level_id"),
        .swf = level["SWF"].text,
        .type = level["TYPE"].text,
        .find_type = level["FIND_TYPE"].text,
        .visible_elems = integer(column("VISIBLE_ELEMS")),
        .hide_elems = integer(column("HIDE_ELEMS")),
        .mirrored = boolean(column("MIRRORED")),
        .time = bounded(round_half_up(integer(column("TIME")) * (standalone ? 1 : config.coef_time))),
        .audio = audio_pairs(level["AUDIO"].text),
        .required_stars = integer(column("REQUIRED_STARS")),
        .required_achievements = integer(column("REQUIRED_ACHIEVEMENTS")),
        .dark = boolean(column("DARK")),
    };
    // These two elements are optional; without them the record's fields keep their defaults.
    if (level.has("TITLE")) record.title = texts(config, level["TITLE"]);
    if (level.has("LEVEL_IDS")) record.level_ids = split(level["LEVEL_IDS"].text, ',');
    return record;
}

/// Hands each record of the document to `take`, in order.
void for_each_record(std::string_view xml, const char* name, const std::function<void(const XmlElement&)>& take) {
    // The tree must stay in a local, because the loop works on pointers into it. It is gone on
    // return, so `take` has to copy what it wants to keep.
    const XmlElement root = parse_xml(xml);
    for (const XmlElement* record : root.all(name)) take(*record);
}

}  // namespace

std::vector<LevelRecord> TableReaders::read_levels(std::string_view xml) const {
    std::vector<LevelRecord> levels;
    for_each_record(xml, "LEVEL", [&](const XmlElement& level) { levels.push_back(level_record(config_, level)); });
    return levels;
}

std::vector<LevelNameRecord> TableReaders::read_level_names(std::string_view xml) const {
    std::vector<LevelNameRecord> names;
    for_each_record(xml, "LEVEL", [&](const XmlElement& level) {
        // Here the language elements sit directly under the level, with no title element between.
        names.push_back({level.attribute("level_id"), texts(config_, level)});
    });
    return names;
}

std::map<std::string, HistoryRecord> TableReaders::read_history(std::string_view xml) const {
    std::map<std::string, HistoryRecord> stories;
    for_each_record(xml, "HISTORY", [&](const XmlElement& story) {
        // Each repeated language element is one page. The choice of English is made for the whole
        // story, so pages of two languages never mix. A repeated history id replaces the earlier
        // story.
        stories[story.attribute("history_id")] = per_language(config_, [&](const std::string& language) {
            std::vector<std::string> pages;
            for (const XmlElement* page : story.all(or_english(story, language))) pages.push_back(page->text);
            return pages;
        });
    });
    return stories;
}

std::map<std::string, AchievementRecord> TableReaders::read_achievements(std::string_view xml) const {
    std::map<std::string, AchievementRecord> achievements;
    for_each_record(xml, "ACHIEVEMENT", [&](const XmlElement& achievement) {
        // The assignment replaces the whole record, so the last of several achievements with the
        // same id wins.
        achievements[achievement.attribute("id")] = {
            .title = texts(config_, achievement["TITLE"]),
            .description = texts(config_, achievement["DESCRIPTION"]),
            .type = achievement["TYPE"].text,
            .kind = achievement["KIND"].text,
            .amount = integer(achievement["AMOUNT"]),
            .descent = boolean(achievement["DESCENT"]),
        };
    });
    return achievements;
}

PhraseTable TableReaders::read_language(std::string_view xml) const {
    PhraseTable phrases;
    for_each_record(xml, "DYNAMIC_PHRASE", [&](const XmlElement& phrase) {
        // The key comes from `PhraseRef::key()`, the same call that `Phrases::find_entry` searches
        // with, so both sides agree on its form.
        const PhraseRef ref{phrase.attribute("scene_id"), phrase.attribute("item_id"), phrase.attribute("phrase_id")};
        phrases[ref.key()] = per_language(config_, [&](const std::string& language) {
            return PhraseEntry{phrase[language]["TEXT"].text, integer(phrase[language]["SIZE"])};
        });
    });
    return phrases;
}

}  // namespace vantrel
