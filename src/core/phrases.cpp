/*
 * Looks phrases up in the language table by key and language and turns them into finished text.
 * Updating a field finds the entry, sets the size, expands values, plural groups and line breaks,
 * then shifts the field to keep its middle in place; plain look-ups return the table text
 * unexpanded. The size a phrase was first shown at is remembered, so repeated updates do not add
 * the size change again.
 */
#include "core/phrases.h"

#include "engine/strings.h"

namespace vantrel {
namespace {

constexpr double smallest_font = 1;
constexpr double largest_font = 200;

bool replace_first(std::string& text, std::string_view what, std::string_view with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return at != std::string::npos;
}

/// Empty when the forms offer no choice for the count.
std::string plural_form(const std::vector<std::string>& forms, long long count, const std::string& language) {
    // Two forms work in every language: the first for exactly 1, the second for any other count.
    if (forms.size() == 2) return forms[count == 1 ? 0 : 1];
    if (forms.size() != 3 || language != "RU" || count < 0) return {};
    // A tens digit of 1 overrides the last digit: 11 and 112 become 0 and take the third form,
    // while 21 gives 1 and takes the first.
    const long long last_digit = count / 10 % 10 == 1 ? 0 : count % 10;
    if (last_digit == 1) return forms[0];
    return forms[last_digit >= 2 && last_digit <= 4 ? 1 : 2];
}

void resolve_first_group(std::string& text, long long count, const std::string& language) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']');
    // A missing "[" is also caught here, because npos is greater than any position.
    if (close == std::string::npos || open > close) return;
    const std::string form = plural_form(split(text.substr(open + 1, close - open - 1), ','), count, language);
    if (!form.empty()) text.replace(open, close - open + 1, form);
}

}  // namespace

std::string expand_phrase(std::string text, const std::vector<double>& values, const std::string& language) {
    // Each value uses up the first "%val" and the first group still left, so values must come in
    // text order.
    for (const double value : values) {
        replace_first(text, "%val", number_text(value));
        resolve_first_group(text, static_cast<long long>(value), language);
    }
    while (replace_first(text, "\\n", "\n") || replace_first(text, "\\N", "\n")) continue;
    return text;
}

const PhraseEntry* Phrases::find_entry(const PhraseRef& ref) const {
    const std::string language = game_data_.table_language();
    if (const auto phrase = game_data_.language.find(ref.key()); phrase != game_data_.language.end()) {
        if (const auto entry = phrase->second.find(language); entry != phrase->second.end()) return &entry->second;
    }
    game_data_.runtime.trace("missing phrase " + ref.key() + " in " + language);
    return nullptr;
}

void Phrases::update_text(const TextFieldPtr& field, const PhraseRef& ref, const std::string& suffix) {
    const PhraseEntry* entry = find_entry(ref);
    if (!entry) return;
    const double base_size = base_sizes_.emplace(ref.key(), field->font_size()).first->second;
    const double height_before = field->text_height();
    field->set_font_size(std::clamp(base_size + entry->size, smallest_font, largest_font));
    field->set_text(expand_phrase(entry->text, ref.values, game_data_.table_language()) + suffix);
    // Half the lost height goes above the text: 40 before and 30 after add 5 to y.
    field->move_by({0, round_half_up(height_before - field->text_height()) / 2});
}

std::string Phrases::get_phrase(const PhraseRef& ref) const {
    const PhraseEntry* entry = find_entry(ref);
    return entry ? entry->text : std::string();
}

std::string Phrases::get_invite_message() const {
    constexpr std::size_t invitations = 5;
    return get_phrase({"system", "showInvite", std::to_string(1 + game_data_.runtime.random.index(invitations))});
}

}  // namespace vantrel
