/*
 * Gathers actions by ticket under a mutex and runs them with it released.
 */
#include "host/desktop/inbox.h"

namespace vantrel {

Inbox::Ticket Inbox::expect() {
    const std::lock_guard lock(mutex_);
    ++outstanding_;
    return ++last_ticket_;
}

void Inbox::file(Ticket ticket, Action action, bool last) {
    std::unique_lock lock(mutex_);
    // One wake is enough until the next delivery, which takes all that has arrived.
    const bool first = arrived_.empty();
    arrived_.emplace(ticket, std::move(action));
    if (last) --outstanding_;
    lock.unlock();
    completed_.notify_all();
    if (first) wake_();
}

void Inbox::deliver() {
    std::unique_lock lock(mutex_);
    // With the map taken out and the mutex free, an action may post news itself; that waits for
    // the next delivery.
    const auto news = std::exchange(arrived_, {});
    lock.unlock();
    for (const auto& [ticket, action] : news) action();
}

bool Inbox::deliver_when_complete() {
    std::unique_lock lock(mutex_);
    completed_.wait(lock, [this] { return outstanding_ == 0; });
    if (arrived_.empty()) return false;
    lock.unlock();
    deliver();
    return true;
}

}  // namespace vantrel
