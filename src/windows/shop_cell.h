#pragma once

#include <string>

#include "windows/window_part.h"

namespace vantrel {

/// One offer in a shop window. A cell that is given no offer stays as authored: blank, and without its button.
class ShopCell : public WindowPart {
public:
    /// The buy button was clicked.
    static constexpr EventType<> BUY{"BUY"};

protected:
    ShopCell(GameData& shared, ClipPtr placed, std::string phrase_item)
        : WindowPart(shared, std::move(placed), std::move(phrase_item)) {
        child("button_buy")->set_visible(true);
        wire_frame_button("button_buy", "1", [this] { send(BUY); });
    }
};

}  // namespace vantrel
