/*
 * Reads sound files into named definitions and gives access to their settings as numbers. Each
 * file is cut into lines and then into statements at ";"; an unindented line opens a definition,
 * and what follows joins its body until the next one opens. Numbers are parsed only when a setting
 * is asked for, so a malformed value shows up then and not on loading. Errors carry the file and
 * line of their statement.
 */
#include "bake/sound/script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <utility>

#include "bake/job.h"

namespace vantrel::bake::sound {
namespace {

/// The lines of a phrase hold nothing but notes, and so have no verb.
Line parse_line(const std::string& where, const std::string& text, bool has_verb) {
    Line line{.where = where, .text = text};
    for (const std::string& word : split(text, ' ')) {
        const auto equals = word.find('=');
        if (has_verb && line.verb.empty()) {
            line.verb = word;
        } else if (!has_verb || equals == std::string::npos) {
            line.words.push_back(word);
        } else if (equals + 1 == word.size() ||
                   !line.settings.emplace(word.substr(0, equals), word.substr(equals + 1)).second) {
            line.fail("'" + word + "' is empty or set twice");
        }
    }
    return line;
}

}  // namespace

// Empty pieces are dropped: "a,,b," gives "a" and "b". Runs of spaces between words therefore do
// no harm, but a caller can't tell that a piece was left out.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

void Line::fail(const std::string& problem) const {
    throw ContentError(where + ": " + problem);
}

double Line::parse_number(std::string_view digits) const {
    double value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
    // The whole text must be used up, so "3x" fails. from_chars also accepts "inf" and "nan",
    // which the last test refuses.
    if (error != std::errc{} || end != digits.end() || !std::isfinite(value)) {
        fail("'" + std::string(digits) + "' is not a number");
    }
    return value;
}

void Line::allow_only(const std::string& keys) const {
    const auto allowed = split(keys, ' ');
    for (const auto& [key, value] : settings) {
        if (std::ranges::find(allowed, key) == allowed.end()) fail("'" + verb + "' has no setting '" + key + "'");
    }
}

std::vector<double> Settings::list(const std::string& key) const {
    std::vector<double> values;
    if (!line_.has(key)) return values;
    // "3,2~5" gives 3 and a random value from the range 2 to 5. Each call draws again from the
    // shared dice, so a caller that needs one value twice must keep it.
    for (const std::string& item : split(line_.settings.at(key), ',')) {
        const auto tilde = item.find('~');
        const double low = line_.parse_number(item.substr(0, tilde));
        values.push_back(tilde == std::string::npos ? low
                                                    : dice_.between(low, line_.parse_number(item.substr(tilde + 1))));
    }
    return values;
}

double Settings::number(const std::string& key, double fallback) const {
    const auto values = list(key);
    return values.empty() ? fallback : values.front();
}

std::vector<double> Settings::positive_list(const std::string& key) const {
    // Read once and kept: a second reading could return other values than those checked.
    auto values = list(key);
    if (values.empty() || std::ranges::min(values) <= 0) {
        line_.fail("'" + line_.verb + "' needs '" + key + "' above zero");
    }
    return values;
}

Script::Script(const std::filesystem::path& folder) {
    // The set sorts the paths, since a directory is listed in no particular order. Duplicate names
    // are thus reported alike on every run.
    const std::set<std::filesystem::path> files(std::filesystem::directory_iterator(folder), {});
    for (const auto& file : files) {
        if (file.extension() == ".sound") read(file);
    }
}

const Definition* Script::find(const std::string& name) const {
    const auto found = definitions_.find(name);
    return found == definitions_.end() ? nullptr : &found->second;
}

std::string Script::full_text(const Definition& definition, int depth) const {
    constexpr int deepest_nesting = 16;
    // Depth 16 still passes, so a chain of more than 17 definitions is refused even without a
    // circle.
    if (depth > deepest_nesting) definition.head.fail("'" + definition.name() + "' is used by a circle of definitions");
    std::string text = definition.head.text + '\n';
    for (const Line& line : definition.body) {
        text += line.text + '\n';
        // A body line can use a definition by its verb or by its words, where "theme:2" counts as
        // "theme". The set keeps a name repeated within one line from adding its text twice.
        std::set<std::string> names{line.verb};
        for (const std::string& word : line.words) names.insert(word.substr(0, word.find(':')));
        for (const std::string& name : names) {
            if (const Definition* used = find(name)) text += full_text(*used, depth + 1);
        }
    }
    return text;
}

void Script::read(const std::filesystem::path& file) {
    std::ifstream stream(file);
    // Stays valid while definitions are added, because a map doesn't move its entries. It starts
    // empty for each file, so a body can't run on from one file into the next.
    Definition* current = nullptr;
    int number = 0;
    for (std::string text; std::getline(stream, text);) {
        const std::string where = file.string() + ":" + std::to_string(++number);
        const auto indent = text.find_first_not_of(' ');
        // Only a leading "#" makes a comment, as notes such as "f#4" contain one.
        if (indent == std::string::npos || text[indent] == '#') continue;
        bool is_head = indent == 0;
        for (const std::string& statement : split(text, ';')) {
            // True for just the first statement: in "phrase theme; c4 d4" the notes already belong
            // to the body.
            if (std::exchange(is_head, false)) {
                current = &define(parse_line(where, statement, true));
            } else if (current) {
                current->body.push_back(parse_line(where, statement, !current->is_phrase()));
            } else {
                throw ContentError(where + ": this line belongs to no definition");
            }
        }
    }
}

Definition& Script::define(const Line& head) {
    if (head.words.size() != 1) head.fail("a definition starts with its kind and its name");
    const auto [entry, is_new] = definitions_.try_emplace(head.words.front(), Definition{.head = head});
    if (!is_new) head.fail("'" + entry->first + "' is already defined at " + entry->second.head.where);
    if (entry->second.is_recipe() || entry->second.is_phrase()) head.allow_only("");
    return entry->second;
}

}  // namespace vantrel::bake::sound
