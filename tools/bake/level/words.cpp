#include "bake/level/words.h"

#include <fnmatch.h>

#include <algorithm>

#include "bake/files.h"

namespace vantrel::bake::levels {
namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

}  // namespace

Dictionary Dictionary::load(const std::filesystem::path& folder) {
    Dictionary dictionary;
    for (const auto& file : xml_files(folder)) dictionary.add(load_xml(file), false);
    return dictionary;
}

void Dictionary::add(const Element& words, bool may_replace) {
    for (const auto& line : split(words.content(), "\n")) {
        if (!trimmed(line).empty()) add_line(words, trimmed(line), may_replace);
    }
    for (const Element& list : words.children) {
        const auto props = split(list.content());
        if (list.tag == "alike") {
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
    if (texts.size() != std::size(level_languages)) words.fail("'" + line + "' is not 'props = en | ru | fr | de'");
    Wordings wordings;
    for (std::size_t i = 0; i < texts.size(); ++i) wordings[level_languages[i]] = trimmed(texts[i]);
    for (const auto& prop : split(sides[0])) {
        const Wordings* known = word(prop);
        if (known && *known != wordings && !may_replace) words.fail(prop + " already has other words");
        words_[prop] = wordings;
    }
}

const Wordings* Dictionary::word(const std::string& prop) const {
    const auto found = words_.find(prop);
    return found == words_.end() ? nullptr : &found->second;
}

bool Dictionary::twins(const std::string& one, const std::string& other) const {
    if (one == other || (alike_.contains(one) && alike_.at(one).contains(other))) return true;
    return word(one) && word(other) && word(one)->at("en") == word(other)->at("en");
}

bool Dictionary::unfit(const std::string& prop) const {
    return !fit_.contains(prop) && std::ranges::any_of(unfit_patterns_, [&](const std::string& pattern) {
        return fnmatch(pattern.c_str(), prop.c_str(), 0) == 0;
    });
}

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
