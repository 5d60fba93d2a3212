#pragma once

#include <list>
#include <map>
#include <string>

#include "windows/box_item.h"
#include "windows/game_window.h"

namespace vantrel {

/// The six reward boxes of a first win. One key is free and more are sold; a prize is credited when it is
/// touched, or at the latest when the window goes.
class LevelBonus final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;
    bool purchase_complete() override;

private:
    enum class Offer { untouched, ordered, bought };

    void on_swept_away() override { credit_uncollected(); }
    void set_up_offer();
    void set_up_boxes();
    void set_keys(int keys);
    void try_to_open(BoxItem& box);
    void shake_key();
    void fly_prize(const BoxItem::Collected& prize);
    void credit(const WinBonus& prize, Duration announce_after);
    void credit_uncollected();
    bool all_is_taken() const;
    void leave();

    int level_id_ = 0;
    std::map<std::string, Point> pts_;
    /// Null when the shop sells no keys.
    const ShopItem* keys_item_ = nullptr;
    Offer offer_ = Offer::untouched;
    int keys_ = 0;
    std::list<BoxItem> boxes_;
};

}  // namespace vantrel
