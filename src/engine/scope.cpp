/*
 * Ties the lifetime of jobs to their scope. A scope's list holds the owning pointers, while the
 * scheduler, signals and `Task` handles refer to jobs weakly, so taking a job off the list is
 * enough to stop it. A job's `scope_` doubles as its pending flag and is reset before the job is
 * released.
 */
#include "engine/scope.h"

#include "engine/animation.h"
#include "engine/scheduler.h"

namespace vantrel {

void Job::end() {
    if (Scope* scope = std::exchange(scope_, nullptr)) scope->jobs_.erase(place_);
}

void Job::report_exception() const {
    try {
        // Rethrows the exception being handled, to sort it by type; without one the program would
        // terminate.
        throw;
    } catch (const std::exception& error) {
        scheduler_->report(error.what());
    } catch (...) {
        scheduler_->report("unknown error");
    }
}

bool Task::pending() const {
    const auto job = job_.lock();
    return job && job->pending();
}

void Task::cancel() {
    if (const auto job = job_.lock()) job->end();
}

void Scope::adopt(std::shared_ptr<Job> job) {
    job->scope_ = this;
    job->scheduler_ = &scheduler_;
    // `job` is moved from before `place_` is assigned, so the job is reached through this
    // reference.
    Job& adopted = *job;
    adopted.place_ = jobs_.insert(jobs_.end(), std::move(job));
}

void Scope::clear() {
    // Releasing a job runs the destructors of its captures, which may reach back into this scope.
    const auto ended = std::exchange(jobs_, {});
    // All are marked before the first is released, so a destructor that cancels another of these
    // tasks does not erase from a list that no longer holds it.
    for (const auto& job : ended) job->scope_ = nullptr;
}

Task Scope::delay(Duration time, Action action) {
    return scheduler_.schedule(own<Handler<>>(Calls::once, std::move(action)), time);
}

Task Scope::every(Duration period, Action action) {
    // A period of zero would stay due at the same time and keep `advance_to` looping forever.
    return scheduler_.schedule(own<Handler<>>(Calls::many, std::move(action)), std::max(period, 1ms));
}

Task Scope::next_frame(Action action) {
    return scheduler_.follow_frames(own<Handler<>>(Calls::once, std::move(action)));
}

Task Scope::each_frame(Action action) {
    return scheduler_.follow_frames(own<Handler<>>(Calls::many, std::move(action)));
}

Task Scope::animate(ClipPtr clip, Tween tween) {
    std::vector<Tween> steps;
    steps.push_back(std::move(tween));
    return animate_steps(std::move(clip), std::move(steps));
}

Task Scope::animate_steps(ClipPtr clip, std::vector<Tween> steps) {
    if (steps.empty()) return {};
    const auto animation = own<Animation>(std::move(clip), std::move(steps));
    animation->start();
    return scheduler_.follow_frames(animation);
}

}  // namespace vantrel
