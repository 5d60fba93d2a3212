/*
 * Keeps timers in a map sorted by due time beside one shared frame tick, and runs whichever is due
 * first until the clock reaches its target. Handlers are held weakly, so an ended job drops out
 * without being unregistered. `next_due` strips expired timers from the front, which
 * `run_first_timer` relies on when it locks the first one.
 */
#include "engine/scheduler.h"

namespace vantrel {
namespace {

constexpr Duration longest_tick_backlog = 100ms;
constexpr Duration longest_timer_backlog = 1s;

}  // namespace

// Rounds the tick's number up and its time down to whole milliseconds: 15 ms gives tick 1 at 16
// ms, 16 ms gives tick 2 at 33 ms.
Duration Scheduler::tick_after(Duration time) {
    const auto tick = ((time + 1ms) * frames_per_second + 1s - 1ms) / 1s;
    return Duration(1s) * tick / frames_per_second;
}

std::optional<Duration> Scheduler::next_due() {
    while (!timers_.empty() && timers_.begin()->second.handler.expired()) timers_.erase(timers_.begin());
    std::optional<Duration> due;
    if (!timers_.empty()) due = timers_.begin()->first;
    if (tick_.has_listeners()) due = std::min(due.value_or(next_tick_), next_tick_);
    return due;
}

void Scheduler::advance_to(Duration time) {
    if (next_tick_ < time - longest_tick_backlog) next_tick_ = tick_after(time - longest_tick_backlog);
    for (auto due = next_due(); due && *due <= time; due = next_due()) {
        now_ = std::max(now_, *due);
        if (!timers_.empty() && timers_.begin()->first == *due) {
            run_first_timer(time);
        } else {
            next_tick_ = tick_after(now_);
            tick_.emit();
        }
    }
    now_ = std::max(now_, time);
}

void Scheduler::run_first_timer(Duration target) {
    // Out of the map before the call, since the handler may schedule timers itself.
    auto timer = timers_.extract(timers_.begin());
    const auto handler = timer.mapped().handler.lock();
    handler->call();
    if (!handler->pending()) return;
    // With a period of 100 ms, a timer due at 100 ms in a jump to 10 s repeats next at 9 s, not at
    // 200 ms.
    timer.key() = std::max(now_ + timer.mapped().period, target - longest_timer_backlog);
    timers_.insert(std::move(timer));
}

Task Scheduler::schedule(const std::shared_ptr<Handler<>>& handler, Duration period) {
    timers_.emplace(now_ + std::max(period, 0ms), Timer{handler, period});
    return Task(handler);
}

Task Scheduler::follow_frames(const std::shared_ptr<Handler<>>& handler) {
    // Without listeners the tick stands still, so a stale one is moved past the present first.
    if (next_tick_ <= now_ && !tick_.has_listeners()) next_tick_ = tick_after(now_);
    return tick_.attach(handler);
}

void Scheduler::report(const std::string& error) {
    // An error in the error report itself has nowhere to go.
    if (std::exchange(reporting_, true)) return;
    uncaught_error.emit(error);
    reporting_ = false;
}

}  // namespace vantrel
