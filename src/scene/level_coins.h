#pragma once

#include "utils/component.h"

namespace vantrel {

struct CaughtCoin {
    ClipPtr level_coin;
    Point pt;
};

/// The player has caught a coin, which the listener takes over.
inline constexpr EventType<CaughtCoin> REMOVE_LEVEL_COIN{"REMOVE_LEVEL_COIN"};

/// The coins that now and then hop out of a find, and wait a moment to be caught.
class LevelCoins final : public Widget {
public:
    LevelCoins(GameData& shared, ClipPtr coins_holder) : Widget(shared, std::move(coins_holder)) {}
    ~LevelCoins() override { view()->remove_children(); }

    /// Gives a find at the stage point its chance of a coin.
    void try_coin(Point pt);

private:
    void hop(const ClipPtr& coin);
    void catch_coin(const ClipPtr& coin);
};

}  // namespace vantrel
