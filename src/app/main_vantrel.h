/*
 * Fits the general start-up in `Main` to this game by supplying its location, its screens and its
 * first view.
 */
#pragma once

#include "app/app.h"
#include "core/main.h"

namespace vantrel {

/// The shell of the one location.
class MainVantrel final : public Main {
public:
    MainVantrel(GameData& shared, const AppOptions& options);

    static std::string get_location_id() { return "vantrel"; }

private:
    std::unique_ptr<ScreenManager> get_game() override;
    void start_game(ScreenManager& game) override;

    Minigames minigames_;
};

}  // namespace vantrel
