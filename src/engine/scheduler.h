#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scope.h"

namespace vantrel {

/// The run's clock, with its timers and its fixed-rate frame tick. Time is an input: nothing happens until the
/// host moves the clock on. Work is handed to it through a `Scope`.
class Scheduler {
public:
    static constexpr int frames_per_second = 60;

    /// Milliseconds since the start. Inside a timer or a tick, the time at which that was due.
    Duration now() const { return now_; }

    /// Runs everything that falls due until then, in order. After a stall, missed ticks and repeats are dropped.
    void advance_to(Duration time);
    /// When the clock next has work; nothing while only input can cause any.
    std::optional<Duration> next_due();
    /// The time of the first frame tick after `time`.
    static Duration tick_after(Duration time);

    /// Calls the handler after `period`, and again every `period` for as long as it stays pending.
    Task schedule(const std::shared_ptr<Handler<>>& handler, Duration period);
    Task follow_frames(const std::shared_ptr<Handler<>>& handler);

    void report(const std::string& error);
    /// The message of every exception that left a handler.
    Signal<const std::string&> uncaught_error;

private:
    struct Timer {
        std::weak_ptr<Handler<>> handler;
        Duration period;
    };

    void run_first_timer(Duration target);

    Duration now_{};
    Duration next_tick_{};
    std::multimap<Duration, Timer> timers_;
    Signal<> tick_;
    bool reporting_ = false;
};

}  // namespace vantrel
