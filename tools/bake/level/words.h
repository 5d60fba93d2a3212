#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bake/art/xml.h"

namespace vantrel::bake::levels {

/// The languages of level names and words, in the order in which a dictionary line gives them.
inline constexpr const char* level_languages[] = {"en", "ru", "fr", "de"};

/// One text by language code.
using Wordings = std::map<std::string, std::string>;

/// Whether a player who reads `word` in `language` could take the thing called `other` for it: `other` is the same
/// word, begins with it, or has it for its head (the last words, but in French the first; in German also the end of
/// a compound, as in "Lorbeerkranz"). Letters are compared regardless of case.
bool fits(const std::string& word, const std::string& other, const std::string& language);

/// What props are called, which of them a player could take for one another, and which no level may use.
class Dictionary {
public:
    /// Merges every file of the folder. They must agree about a prop that several of them name.
    static Dictionary load(const std::filesystem::path& folder);

    /// Adds a level's own `<words>`, which replace the shared ones.
    void overrule(const Element& words) { add(words, true); }

    const Wordings* word(const std::string& prop) const;
    bool twins(const std::string& one, const std::string& other) const;
    bool unfit(const std::string& prop) const;
    /// All that is known about the prop, for `Job::inputs`.
    std::string entry(const std::string& prop) const;

private:
    void add(const Element& words, bool may_replace);
    void add_line(const Element& words, const std::string& line, bool may_replace);

    std::map<std::string, Wordings> words_;
    std::map<std::string, std::set<std::string>> alike_;
    std::vector<std::string> unfit_patterns_;
    std::set<std::string> fit_;
};

}  // namespace vantrel::bake::levels
