#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bake/sound/dsp.h"

namespace vantrel::bake::sound {

std::vector<std::string> split(std::string_view text, char separator);

/// One statement of a sound file: `verb key=value ... word ...`.
struct Line {
    /// "file:line", for errors.
    std::string where;
    std::string text;
    std::string verb;
    std::map<std::string, std::string> settings;
    /// The words that are no settings: a definition's name, or notes.
    std::vector<std::string> words;

    [[noreturn]] void fail(const std::string& problem) const;
    double parse_number(std::string_view digits) const;
    bool has(const std::string& key) const { return settings.contains(key); }
    /// Refuses every setting that the space-separated `keys` don't name.
    void allow_only(const std::string& keys) const;
};

/// The settings of a line as numbers. A range such as `2~5` gives a new random value at every reading.
class Settings {
public:
    Settings(const Line& line, Dice& dice) : line_(line), dice_(dice) {}

    /// A comma-separated list; empty when the line lacks the key.
    std::vector<double> list(const std::string& key) const;
    double number(const std::string& key, double fallback) const;
    /// As `list`, but the key must be there and every value above zero.
    std::vector<double> positive_list(const std::string& key) const;
    double positive(const std::string& key) const { return positive_list(key).front(); }
    double positive(const std::string& key, double fallback) const { return line_.has(key) ? positive(key) : fallback; }

private:
    const Line& line_;
    Dice& dice_;
};

/// A sound, a recipe or a phrase: an unindented head, whose verb says which, and the indented lines below it.
struct Definition {
    Line head;
    std::vector<Line> body;

    const std::string& name() const { return head.words.front(); }
    bool is_recipe() const { return head.verb == "recipe"; }
    bool is_phrase() const { return head.verb == "phrase"; }
};

/// Every definition of the `.sound` files in a folder. They share one set of names.
class Script {
public:
    explicit Script(const std::filesystem::path& folder);

    const std::map<std::string, Definition>& definitions() const { return definitions_; }
    const Definition* find(const std::string& name) const;
    /// The text of a definition and of all that it uses. Refuses a definition that uses itself.
    std::string full_text(const Definition& definition, int depth = 0) const;

private:
    void read(const std::filesystem::path& file);
    Definition& define(const Line& head);

    std::map<std::string, Definition> definitions_;
};

}  // namespace vantrel::bake::sound
