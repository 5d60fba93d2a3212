#pragma once

#include <list>

#include "windows/game_window.h"
#include "windows/shop_cell.h"

namespace vantrel {

/// One row of the energy offers: some energy for coins, or unlimited energy for money.
class ShopEnergyItem final : public ShopCell {
public:
    ShopEnergyItem(GameData& shared, ClipPtr placed, const EnergyItem& row);
    ShopEnergyItem(GameData& shared, ClipPtr placed, const ShopItem& unlimit);

private:
    void describe(double amount);
};

/// The base of the two windows that sell energy.
class EnergyShop : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

protected:
    virtual void buy_unlimit(const ShopItem& unlimit);

private:
    template <class Offer>
    void add_cell(const ClipPtr& placed, const Offer& offer, Action on_buy);
    void buy_for_coins(const EnergyItem& row);

    std::list<ShopEnergyItem> cells_;
    /// A row has been paid for, and the server has not confirmed it yet.
    bool paying_ = false;
};

/// The energy shop that the player asks for.
class BuyEnergy final : public EnergyShop {
public:
    using EnergyShop::EnergyShop;

private:
    void buy_unlimit(const ShopItem& unlimit) override;
};

/// The energy shop that comes up when a level can't start.
class NoEnergy final : public EnergyShop {
public:
    using EnergyShop::EnergyShop;
    void init(const WindowParams& params) override;
};

}  // namespace vantrel
