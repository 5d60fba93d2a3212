#pragma once

#include "utils/component.h"

namespace vantrel {

inline constexpr EventType<> BUY_ENERGY{"BUY_ENERGY"};

/// The map's row of hearts, with the time to the next one. It asks for a refill when that time is up, and flies a
/// spent heart to the level that took it. Sends BUY_ENERGY, UPDATE_ENERGY and SOUND_EVENT.
class UserEnergy final : public Widget {
public:
    UserEnergy(GameData& shared, ClipPtr placed);

    /// Shows the player's energy, and counts down for as long as there is something to wait for.
    void update_energy();
    /// The refill that was asked for did not come: unless a countdown still runs, one is asked for again, each
    /// time later.
    void refill_failed();
    /// Flies the heart that has just been spent to a stage point. Unlimited energy completes at once.
    void remove_energy(Action on_complete, Point pt);
    void update_language() { write_panel(); }

private:
    const EnergyInfo& info() const { return user_data().energy_info; }
    int max_energy() const { return game_data.energy_data.max; }
    void show_energy();
    void count_down(std::chrono::seconds timeout, bool running);
    void tick();
    /// How long past the end of the countdown the next refill is asked for.
    std::chrono::seconds patience() const;
    void write_panel();
    void throw_sparks(Point center);

    ClipPtr moving_holder_;
    /// Falls below zero while the next refill is waited for.
    std::chrono::seconds timeout_{};
    /// The energy with which the countdown last asked for a refill, until the refresh that answers it.
    std::optional<int> asked_with_;
    /// Refills of the game server in a row that brought nothing and left nothing to count down.
    int fruitless_refills_ = 0;
    /// When the last whole second was counted.
    Duration last_time_{};
    Task timer_;
};

}  // namespace vantrel
