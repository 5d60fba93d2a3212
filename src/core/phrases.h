#pragma once

#include <map>
#include <string>

#include "config/game_data.h"
#include "engine/text_field.h"

namespace vantrel {

/// Puts the phrases of the language table into text fields, in the player's language.
class Phrases {
public:
    explicit Phrases(GameData& game_data) : game_data_(game_data) {}

    /// Shows the phrase with its values, plural forms and size change, and keeps the text's middle where it was.
    /// `suffix` follows the phrase as it stands. A missing phrase is traced and leaves the field alone.
    void update_text(const TextFieldPtr& field, const PhraseRef& ref, const std::string& suffix = {});
    /// The phrase as the table has it; empty, and traced, when it is missing.
    std::string get_phrase(const PhraseRef& ref) const;
    /// One of the invitation texts, at random.
    std::string get_invite_message() const;
    void clean_text_sizes() { base_sizes_.clear(); }

private:
    const PhraseEntry* find_entry(const PhraseRef& ref) const;

    GameData& game_data_;
    /// By phrase: the font size of the first field that it was put into.
    std::map<std::string, double> base_sizes_;
};

/// Fills in each "%val" and the plural group that goes with it, and turns "\n" into line breaks.
std::string expand_phrase(std::string text, const std::vector<double>& values, const std::string& language);

}  // namespace vantrel
