#pragma once

#include <optional>

#include "utils/component.h"

namespace vantrel {

/// One reward box: it drops into its place, opens when its window says so, and gives up its prize at a touch.
class BoxItem final : public Widget {
public:
    struct Collected {
        /// The prize's picture, for the window to fly away.
        ClipPtr mc;
        WinBonus win_bonus;
        Point start_pt;
    };
    static constexpr EventType<> BOX_CLICKED{"BOX_CLICKED"};
    static constexpr EventType<Collected> MOVE_WIN_ITEM{"MOVE_WIN_ITEM"};

    /// The box starts hidden, high above its authored place.
    BoxItem(GameData& shared, ClipPtr placed);

    /// Shows the box, and lets it fall after the delay.
    void drop(Duration delay);
    void open_box(const WinBonus& prize);
    /// The prize that lies in the box and has not been collected.
    const std::optional<WinBonus>& get_win_bonus() const { return prize_; }

private:
    void fall(int frame);
    void grow_to(double scale);
    void collect(const ClipPtr& prize_clip);

    double floor_y_;
    double base_scale_;
    std::optional<WinBonus> prize_;
    Task falling_;
    /// What the pointer does at present: it opens the box, or takes the prize.
    Scope pointer_;
};

}  // namespace vantrel
