#pragma once

#include <array>
#include <optional>

#include "utils/component.h"

namespace vantrel {

inline constexpr EventType<> TIME_OUT{"TIME_OUT"};

struct TimeInfo {
    int stars = 0;
    int time_score = 0;
};

/// A level's countdown: the time left, the three stars that drain with it, and the freeze that halts it for good.
class TimeManager final : public Widget {
public:
    TimeManager(GameData& shared, ClipPtr view);

    /// A level without time never runs out. A `stopped` clock waits for `time_continue`.
    void start_level(Duration total, bool stopped);
    void time_stop();
    void time_continue();
    void pause_game();
    void resume_game();
    void destroy();

    TimeInfo get_time_info() const;
    /// Whole seconds since the start, pauses included.
    int get_spent_time() const;
    /// With the stage point of a button, a particle flies from there before the ice shows.
    void show_freeze(std::optional<Point> pt);
    bool check_freeze() const { return frozen_; }
    void update_language() { show_time(); }

private:
    struct StarBar {
        ClipPtr mask;
        double full_x = 0;
    };

    void run();
    void tick();
    void show_time();

    std::array<StarBar, 3> bars_;
    Duration total_{};
    Duration spent_{};
    /// The share of the time that is on show. It keeps its last value when the time runs out.
    double ratio_ = 1;
    Duration started_{};
    Duration last_tick_{};
    /// From the start of a level until it is left or its time is up.
    bool active_ = false;
    bool stopped_ = false;
    /// A window is open.
    bool paused_ = false;
    bool frozen_ = false;
    Task tick_;
};

}  // namespace vantrel
