#pragma once

#include "windows/game_window.h"

namespace vantrel {

/// Offers a bundle of bonuses for money to a player whose stock is low.
class BuySpecialPack final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    bool purchase_started_ = false;
};

/// Offers a large coin pack while a countdown runs, to music of its own.
class SuperDeal final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    void on_swept_away() override { restore_music(); }
    void tick();
    void restore_music();
    void give_up();
    void buy(const ShopItem& deal);

    /// On the run's clock.
    Duration deadline_{};
};

}  // namespace vantrel
