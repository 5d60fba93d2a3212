#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utils/component.h"

namespace vantrel {

/// What a window and its cells have in common: texts from one item of the phrase table, prices and buttons.
class WindowPart : public Widget {
protected:
    WindowPart(GameData& shared, ClipPtr view, std::string phrase_item)
        : Widget(shared, std::move(view)), phrase_item_(std::move(phrase_item)) {}

    PhraseRef phrase(std::string phrase_id, std::vector<double> values = {}) const;
    void show_phrase(std::string_view field_name, std::string phrase_id, std::vector<double> values = {});
    void show_number(std::string_view field_name, double number, std::string_view prefix = {});
    /// Fills `price_txt` and `currency_holder` of the clip with the item's price in money.
    void show_money_price(const ClipPtr& price_tag, const ShopItem& item);
    /// Puts the clip in the place of the holder's authored content.
    void fill_holder(std::string_view holder_name, ClipPtr content);
    /// Fills the holder with the picture of a bonus or of energy; anything else leaves it empty.
    void show_logo(std::string_view holder_name, std::string_view bonus_id);

    enum class Hover { sounds, silent };
    void wire_plain_button(std::string_view name, Action on_click, Hover hover = Hover::sounds);
    /// A button whose `txt` shows a phrase.
    void wire_frame_button(const std::string& name, std::string phrase_id, Action on_click,
                           Hover hover = Hover::sounds);
    /// A button whose frame shows a setting instead of following the pointer; see `show_switch`.
    void wire_switch(std::string_view name, Action on_click, Hover hover = Hover::sounds);
    void show_switch(std::string_view name, bool on);

private:
    Action sound_of(Hover hover) { return hover == Hover::sounds ? hover_sound() : Action(); }

    std::string phrase_item_;
};

}  // namespace vantrel
