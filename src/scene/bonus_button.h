#pragma once

#include <string>

#include "utils/component.h"

namespace vantrel {

/// What the button of one bonus shows: how many the player has, a dark cover once it can help no more, and in
/// standalone mode the cover that shrinks while the bonus recharges. The button's origin is its top left corner.
class BonusButton final : public Widget {
public:
    BonusButton(GameData& shared, ClipPtr view, std::string bonus_id);

    /// In standalone mode this also starts, picks up or ends the recharge of a bonus that has run out.
    void show_count();
    void grey_out();
    /// Takes every cover off. A recharge stops, but its start time is kept.
    void uncover();

private:
    void recharge();
    void credit();
    ClipPtr add_cover();

    std::string bonus_id_;
    /// Lies above the button, so that a cover takes the input meant for it.
    ClipPtr dark_layer_;
};

}  // namespace vantrel
