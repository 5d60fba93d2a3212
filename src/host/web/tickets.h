#pragma once

#include <functional>
#include <map>

namespace vantrel {

/// The answers that the page's scripts still owe, by number. An answer is two numbers, whose meaning
/// browser.h gives with each call.
class Tickets {
public:
    using OnAnswer = std::function<void(double, double)>;

    /// The ticket is never 0, and stands until it is cancelled.
    int issue(OnAnswer on_answer) {
        waiting_.emplace(++last_, std::move(on_answer));
        return last_;
    }

    /// The ticket ends with its first answer.
    int issue_once(OnAnswer on_answer) {
        return issue([this, ticket = last_ + 1, on_answer = std::move(on_answer)](double first, double second) {
            cancel(ticket);
            on_answer(first, second);
        });
    }

    void cancel(int ticket) { waiting_.erase(ticket); }

    void answer(int ticket, double first, double second) {
        const auto found = waiting_.find(ticket);
        if (found == waiting_.end()) return;
        // A copy, because the function may cancel its own ticket.
        const OnAnswer on_answer = found->second;
        on_answer(first, second);
    }

private:
    std::map<int, OnAnswer> waiting_;
    int last_ = 0;
};

}  // namespace vantrel
