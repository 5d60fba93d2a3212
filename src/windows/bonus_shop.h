#pragma once

#include <list>
#include <optional>
#include <string>

#include "windows/game_window.h"
#include "windows/shop_cell.h"

namespace vantrel {

struct PackOrder;

/// One pack of a bonus.
class ShopBonusItem final : public ShopCell {
public:
    ShopBonusItem(GameData& shared, ClipPtr placed, const std::string& bonus_id, const BonusPack& pack);
};

/// Sells packs of a bonus for coins; a bought pack goes into the stock.
class BuyBonusPacks final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    void buy(const PackOrder& order);

    std::list<ShopBonusItem> cells_;
};

/// Sells one use of a bonus for coins; it is applied at once and never enters the stock.
class BuyBonus final : public GameWindow {
public:
    using GameWindow::GameWindow;
    void init(const WindowParams& params) override;

private:
    void buy(const std::string& bonus_id, std::optional<int> level_id);
};

}  // namespace vantrel
