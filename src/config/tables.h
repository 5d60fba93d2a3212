#pragma once

// The records of the five content tables.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scope.h"

namespace vantrel {

/// Something in each language, by upper-case language code.
template <class T>
using ByLanguage = std::map<std::string, T>;

/// The entry of the language; an empty one when there is none.
template <class T>
T in_language(const ByLanguage<T>& entries, const std::string& language) {
    const auto found = entries.find(language);
    return found == entries.end() ? T{} : found->second;
}

/// Makes a new instance of an embedded scene. Throws std::runtime_error when its file is unreadable.
using SceneClass = std::function<ClipPtr()>;

struct LevelRecord {
    std::string level_id;
    ByLanguage<std::string> title;
    /// The scene's file name.
    std::string swf;
    /// "hidden1" (a list), "hidden2" (a sample's copies), "hidden3" (differences), or a mini-game's kind.
    std::string type;
    /// "text" for a list of words.
    std::string find_type;
    int visible_elems = 0;
    int hide_elems = 0;
    bool mirrored = false;
    /// In seconds.
    int time = 0;
    /// Sound names under "ambience" and "inventory".
    std::map<std::string, std::string> audio;
    int required_stars = 0;
    int required_achievements = 0;
    bool dark = false;
    std::vector<std::string> level_ids;
    /// Empty for a scene that is loaded by address.
    SceneClass swc;
};

struct LevelNameRecord {
    std::string level_id;
    ByLanguage<std::string> name;
};

/// The pages of one story.
using HistoryRecord = ByLanguage<std::vector<std::string>>;

struct AchievementRecord {
    ByLanguage<std::string> title;
    ByLanguage<std::string> description;
    std::string type;
    /// The counter that it watches.
    std::string kind;
    int amount = 0;
    /// It is reached by falling to the amount instead of rising to it.
    bool descent = false;
};

struct PhraseEntry {
    std::string text;
    /// Added to the field's font size.
    int size = 0;
};

/// Names one phrase, with the numbers for its "%val" places and plural forms.
struct PhraseRef {
    std::string scene_id;
    std::string item_id;
    std::string phrase_id;
    std::vector<double> values;

    /// The phrase's key in the `PhraseTable`.
    std::string key() const { return scene_id + '/' + item_id + '/' + phrase_id; }
};

using PhraseTable = std::map<std::string, ByLanguage<PhraseEntry>>;

}  // namespace vantrel
