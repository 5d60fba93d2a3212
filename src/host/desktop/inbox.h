#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>

#include "engine/scope.h"

namespace vantrel {

/// Carries news from other threads to the frame thread, which alone runs the game's callbacks.
class Inbox {
public:
    /// Stands for one piece of work. Waiting news is delivered in the order in which the work began.
    using Ticket = std::uint64_t;

    /// `wake` is called, from any thread, when there is something to deliver.
    explicit Inbox(Action wake = [] {}) : wake_(std::move(wake)) {}

    /// Announces work that will end in `complete`.
    Ticket expect();
    /// News of work that goes on.
    void update(Ticket ticket, Action action) { file(ticket, std::move(action), false); }
    void complete(Ticket ticket, Action action) { file(ticket, std::move(action), true); }
    /// News that nobody waits for.
    void post(Action action) { complete(expect(), std::move(action)); }

    /// Runs what has arrived.
    void deliver();
    /// Waits for all announced work and then delivers, so that the order does not depend on which was quicker.
    /// False when there was nothing.
    bool deliver_when_complete();

private:
    void file(Ticket ticket, Action action, bool last);

    Action wake_;
    std::mutex mutex_;
    std::condition_variable completed_;
    std::multimap<Ticket, Action> arrived_;
    Ticket last_ticket_ = 0;
    int outstanding_ = 0;
};

}  // namespace vantrel
