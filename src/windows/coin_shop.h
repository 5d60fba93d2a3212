#pragma once

#include <list>

#include "windows/game_window.h"
#include "windows/shop_cell.h"

namespace vantrel {

/// One coin pack, with what it saves against buying the smallest pack many times.
class ShopCoinsItem final : public ShopCell {
public:
    ShopCoinsItem(GameData& shared, ClipPtr placed, const ShopItem& pack, const ShopItem& smallest);

private:
    void show_discount(const ShopItem& pack, const ShopItem& smallest);
};

/// Sells coins for money. It stays open until the notice of the purchase replaces it.
class BuyCoins final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    std::list<ShopCoinsItem> cells_;
};

/// Tells the player that their coins fall short, and leads to the coin shop.
class NoCoins final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;
};

}  // namespace vantrel
