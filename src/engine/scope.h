#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vantrel {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;
using Action = std::function<void()>;

class Clip;
class Scheduler;
class Scope;
struct Tween;
using ClipPtr = std::shared_ptr<Clip>;

/// Something pending: a listener, a timer, an animation or an awaited answer. Its scope is its only owner.
class Job {
public:
    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    virtual ~Job() = default;

    bool pending() const { return scope_ != nullptr; }
    /// Takes the job from its scope. The caller must hold a reference to it.
    void end();

protected:
    Scheduler& scheduler() const { return *scheduler_; }
    /// Call from a catch block: hands the exception to the scheduler as an uncaught error.
    void report_exception() const;

private:
    friend class Scope;
    Scope* scope_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    std::list<std::shared_ptr<Job>>::iterator place_;
};

enum class Calls { once, many };

/// A job that runs a function. An exception from the function is reported, and the run goes on.
template <class... Args>
class Handler : public Job {
public:
    Handler(Calls calls, std::function<void(Args...)> function) : calls_(calls), function_(std::move(function)) {}

    void call(Args... args) {
        if (!pending()) return;
        if (calls_ == Calls::once) end();
        try {
            function_(std::forward<Args>(args)...);
        } catch (...) {
            report_exception();
        }
    }

private:
    Calls calls_;
    std::function<void(Args...)> function_;
};

/// A handle to a job. It owns nothing: dropping or replacing it leaves the job pending.
class Task {
public:
    Task() = default;
    explicit Task(std::weak_ptr<Job> job) : job_(std::move(job)) {}

    bool pending() const;
    /// Harmless when the job is over.
    void cancel();

private:
    std::weak_ptr<Job> job_;
};

/// The owner of pending things. When it is cleared or destroyed, none of its functions runs again and all that
/// they captured is released, so a function may capture the `this` of the object that holds the scope.
class Scope {
public:
    explicit Scope(Scheduler& scheduler) : scheduler_(scheduler) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { clear(); }

    /// Ends everything pending. The scope can be used again.
    void clear();
    bool empty() const { return jobs_.empty(); }

    Task delay(Duration time, Action action);
    /// First after one period, then until cancelled.
    Task every(Duration period, Action action);
    Task next_frame(Action action);
    Task each_frame(Action action);

    /// Takes over the tween's properties from any animation of the clip that has them. An animation left
    /// without a property ends, and does not complete.
    Task animate(ClipPtr clip, Tween tween);
    /// One tween after the other; a tween without properties is a pause.
    Task animate_steps(ClipPtr clip, std::vector<Tween> steps);

    /// A callback to hand to something that answers later. It does nothing once the scope has ended, or
    /// (`Calls::once`) after its first call.
    template <class... Args>
    std::function<void(Args...)> callback(std::type_identity_t<std::function<void(Args...)>> function,
                                          Calls calls = Calls::once) {
        const std::weak_ptr<Handler<Args...>> weak = own<Handler<Args...>>(calls, std::move(function));
        return [weak](Args... args) {
            if (const auto handler = weak.lock()) handler->call(std::forward<Args>(args)...);
        };
    }

    /// Makes a job of this scope, for the sources of events to refer to weakly.
    template <class Kind, class... Args>
    std::shared_ptr<Kind> own(Args&&... args) {
        auto job = std::make_shared<Kind>(std::forward<Args>(args)...);
        adopt(job);
        return job;
    }

private:
    friend class Job;
    void adopt(std::shared_ptr<Job> job);

    Scheduler& scheduler_;
    std::list<std::shared_ptr<Job>> jobs_;
};

/// A list of listeners, each owned by a scope. A listener may add or end listeners, or destroy the signal.
template <class... Args>
class Signal {
public:
    Task connect(Scope& scope, std::function<void(Args...)> listener, Calls calls = Calls::many) {
        return attach(scope.own<Handler<Args...>>(calls, std::move(listener)));
    }

    Task attach(const std::shared_ptr<Handler<Args...>>& handler) {
        if (handlers_.size() == handlers_.capacity()) forget_ended();
        handlers_.push_back(handler);
        return Task(handler);
    }

    /// Calls the listeners in the order in which they came; one added meanwhile waits for the next time.
    void emit(Args... args) {
        forget_ended();
        for (const auto& weak : std::vector(handlers_)) {
            if (const auto handler = weak.lock()) handler->call(args...);
        }
    }

    bool has_listeners() const {
        for (const auto& weak : handlers_) {
            if (!weak.expired()) return true;
        }
        return false;
    }

private:
    void forget_ended() {
        std::erase_if(handlers_, [](const auto& weak) { return weak.expired(); });
    }

    std::vector<std::weak_ptr<Handler<Args...>>> handlers_;
};

}  // namespace vantrel
