/*
 * Gives windows and their cells shared helpers for texts, prices, pictures and buttons. Texts are
 * found through the phrase item given at construction, so callers pass just a short phrase id. The
 * button helpers build on one another: a frame button is a plain button plus a phrase, and a
 * switch is a button whose frame is set separately.
 */
#include "windows/window_part.h"

#include <map>

#include "core/game_utils.h"
#include "engine/strings.h"

namespace vantrel {

// The same id, such as "1", leads to different texts in parts with different phrase items.
PhraseRef WindowPart::phrase(std::string phrase_id, std::vector<double> values) const {
    return {"game_windows", phrase_item_, std::move(phrase_id), std::move(values)};
}

void WindowPart::show_phrase(std::string_view field_name, std::string phrase_id, std::vector<double> values) {
    utils().update_text(field(field_name), phrase(std::move(phrase_id), std::move(values)));
}

void WindowPart::show_number(std::string_view field_name, double number, std::string_view prefix) {
    field(field_name)->set_text(std::string(prefix) + number_text(number));
}

void WindowPart::show_money_price(const ClipPtr& price_tag, const ShopItem& item) {
    price_tag->field("price_txt")->set_text(number_text(item.price));
    price_tag->child("currency_holder")->show_frame(platform().get_currency());
}

void WindowPart::fill_holder(std::string_view holder_name, ClipPtr content) {
    const ClipPtr holder = child(holder_name);
    holder->remove_children();
    // Null content simply empties the holder; `show_logo` relies on this for ids without a
    // picture.
    if (content) holder->add(std::move(content));
}

void WindowPart::show_logo(std::string_view holder_name, std::string_view bonus_id) {
    // Built on the first call and shared by all later ones. The views point at string literals, so
    // they stay valid.
    static const std::map<std::string_view, std::string_view> logos{{"hint", "LogoHint"},
                                                                    {"bomb", "LogoBomb"},
                                                                    {"freeze", "LogoFreeze"},
                                                                    {"torch", "LogoTorch"},
                                                                    {"energy", "GiftEnergy"}};
    const auto logo = logos.find(bonus_id);
    fill_holder(holder_name, logo == logos.end() ? nullptr : library().make(logo->second));
}

void WindowPart::wire_plain_button(std::string_view name, Action on_click, Hover hover) {
    wire_button(scope, child(name), {.on_click = std::move(on_click), .on_over = sound_of(hover)});
}

void WindowPart::wire_frame_button(const std::string& name, std::string phrase_id, Action on_click, Hover hover) {
    wire_plain_button(name, std::move(on_click), hover);
    // The label is looked up inside the button: `button_buy` gives `button_buy.txt`.
    show_phrase(name + ".txt", std::move(phrase_id));
}

// This sets no frame. The caller has to call `show_switch` for the initial state and again after
// each change.
void WindowPart::wire_switch(std::string_view name, Action on_click, Hover hover) {
    wire_button(scope, child(name),
                {.on_click = std::move(on_click), .on_over = sound_of(hover), .shows_states = false});
}

void WindowPart::show_switch(std::string_view name, bool on) {
    constexpr int on_frame = 1;
    constexpr int off_frame = 2;
    child(name)->show_frame(on ? on_frame : off_frame);
}

}  // namespace vantrel
