/*
 * Holds what props are called in four languages and judges which names or props could be confused.
 * `Dictionary` reads wordings and lists of alike, unfit and fit props from XML: `load` brings in
 * the shared files, `overrule` a level's own element, and both go through `add`. `fits` needs no
 * dictionary; it compares names as whole words folded to lower case.
 */
#include "bake/level/words.h"

#include <fnmatch.h>

#include <algorithm>

#include "bake/files.h"
#include "bake/typography.h"

namespace vantrel::bake::levels {
namespace {

// Blank text gives "". The \r matters for files with Windows line ends, as lines are split at \n
// alone.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

/// Lower case for the scripts of the word lists: Latin with its accents, and Cyrillic.
char32_t lower(char32_t point) {
    // Many capitals lie a fixed step before their small letters: U+00C0 goes to U+00E0, U+0401 to
    // U+0451. U+00D7 is left out because it is the multiplication sign. In the paired ranges the
    // small letter comes right after its capital, which sits on an even or an odd point: U+0152
    // goes to U+0153, U+017D to U+017E.
    const bool latin =
        (point >= U'A' && point <= U'Z') || (point >= U'\u00c0' && point <= U'\u00de' && point != U'\u00d7');
    const bool even_pair = (point >= U'\u0100' && point <= U'\u0137') || (point >= U'\u014a' && point <= U'\u0177');
    const bool odd_pair = (point >= U'\u0139' && point <= U'\u0148') || (point >= U'\u0179' && point <= U'\u017e');
    if (latin || (point >= U'\u0410' && point <= U'\u042f')) return point + 0x20;
    if (point >= U'\u0400' && point <= U'\u040f') return point + 0x50;
    return (even_pair && point % 2 == 0) || (odd_pair && point % 2 == 1) ? point + 1 : point;
}

std::vector<std::u32string> folded_words(const std::string& text) {
    // Starts with one empty word and opens another only after a filled one, so runs of blanks add
    // nothing. A word still empty at the end is dropped, and blank text gives an empty list.
    std::vector<std::u32string> words(1);
    for (const char32_t point : code_points(text)) {
        if (point != U' ' && point != U'\u00a0') {
            words.back() += lower(point);
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

}  // namespace

bool fits(const std::string& word, const std::string& other, const std::string& language) {
    const auto shorter = folded_words(word), longer = folded_words(other);
    // Also makes the later `back()` and the step back from the end valid. The relation has a
    // direction: "crown" fits "golden crown", but not the other way round.
    if (shorter.empty() || shorter.size() > longer.size()) return false;
    if (std::equal(shorter.begin(), shorter.end(), longer.begin())) return true;
    // In French the head leads: "pomme" has matched "pomme de terre" by now, and "terre" must not.
    if (language == "fr") return false;
    if (std::equal(shorter.begin(), shorter.end(), longer.end() - static_cast<std::ptrdiff_t>(shorter.size()))) {
        return true;
    }
    // Both parts are words of their own, so that neither "Eis" in "Reis" nor "Ei" in "Papagei" is taken for a head.
    constexpr std::size_t shortest_part = 3;
    const std::u32string &head = shorter.back(), &compound = longer.back();
    // "Kranz" has 5 letters, so the compound needs at least 8; "Lorbeerkranz" has 12. From `other`
    // just the last word is tested.
    return language == "de" && shorter.size() == 1 && head.size() >= shortest_part &&
           compound.size() >= head.size() + shortest_part && compound.ends_with(head);
}

Dictionary Dictionary::load(const std::filesystem::path& folder) {
    Dictionary dictionary;
    for (const auto& file : xml_files(folder)) dictionary.add(load_xml(file), false);
    return dictionary;
}

// `may_replace` concerns wordings alone. Alike, unfit and fit entries pile up, so a level can't
// remove a shared unfit pattern but can exempt a prop from it through `fit`.
void Dictionary::add(const Element& words, bool may_replace) {
    for (const auto& line : split(words.content(), "\n")) {
        if (!trimmed(line).empty()) add_line(words, trimmed(line), may_replace);
    }
    for (const Element& list : words.children) {
        const auto props = split(list.content());
        if (list.tag == "alike") {
            // Lists add up but aren't chained: given a, b and then b, c, prop b is like both,
            // while a and c stay apart.
            for (const auto& prop : props) alike_[prop].insert(props.begin(), props.end());
        } else if (list.tag == "unfit") {
            unfit_patterns_.insert(unfit_patterns_.end(), props.begin(), props.end());
        } else if (list.tag == "fit") {
            fit_.insert(props.begin(), props.end());
        } else if (!list.tag.empty()) {
            list.fail("doesn't belong in <words>");
        }
    }
}

void Dictionary::add_line(const Element& words, const std::string& line, bool may_replace) {
    const auto sides = split(line, "=");
    const auto texts = sides.size() == 2 ? split(sides[1], "|") : std::vector<std::string>{};
    // A line that doesn't split into two sides leaves `texts` empty and ends up here too. The
    // count has to be right before the loop below indexes `level_languages`.
    if (texts.size() != std::size(level_languages)) words.fail("'" + line + "' is not 'props = en | ru | fr | de'");
    Wordings wordings;
    for (std::size_t i = 0; i < texts.size(); ++i) wordings[level_languages[i]] = trimmed(texts[i]);
    if (const std::string fault = french_spacing_fault(wordings.at("fr")); !fault.empty()) words.fail(fault);
    for (const auto& prop : split(sides[0])) {
        const Wordings* known = word(prop);
        // Repeating the same words is allowed, so shared files may overlap.
        if (known && *known != wordings && !may_replace) words.fail(prop + " already has other words");
        words_[prop] = wordings;
    }
}

// Null for an unknown prop. The pointer leads into the map, so a later `overrule` can change the
// words behind it.
const Wordings* Dictionary::word(const std::string& prop) const {
    const auto found = words_.find(prop);
    return found == words_.end() ? nullptr : &found->second;
}

bool Dictionary::twins(const std::string& one, const std::string& other) const {
    if (one == other || (alike_.contains(one) && alike_.at(one).contains(other))) return true;
    return word(one) && word(other) && word(one)->at("en") == word(other)->at("en");
}

bool Dictionary::unfit(const std::string& prop) const {
    // An exact name in `fit` beats the patterns: with "flag*" unfit and "flag_red" fit,
    // "flag_blue" is unfit and "flag_red" is not. `fnmatch` returns 0 for a match.
    return !fit_.contains(prop) && std::ranges::any_of(unfit_patterns_, [&](const std::string& pattern) {
        return fnmatch(pattern.c_str(), prop.c_str(), 0) == 0;
    });
}

// Maps and sets are sorted, so the same knowledge gives the same text in whatever order it was
// loaded. The wordings come as de, en, fr, ru.
std::string Dictionary::entry(const std::string& prop) const {
    std::string text = prop + (unfit(prop) ? " unfit" : "");
    if (const Wordings* wordings = word(prop)) {
        for (const auto& wording : *wordings) text += '|' + wording.second;
    }
    if (alike_.contains(prop)) {
        for (const auto& other : alike_.at(prop)) text += ' ' + other;
    }
    return text + '\n';
}

}  // namespace vantrel::bake::levels
