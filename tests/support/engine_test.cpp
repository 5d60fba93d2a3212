/*
 * Drives the runtime by hand: virtual time moves on while a test waits, and the pointer acts by
 * clip name or by stage point. Errors that the scheduler reports gather in a list, which is
 * compared with an empty one when the fixture is destroyed. Names are looked up among the visible
 * clips at the moment of the call.
 */
#include "support/engine_test.h"

namespace vantrel::test {

EngineTest::EngineTest() {
    runtime.scheduler.uncaught_error.connect(watch_, [this](const std::string& error) { errors.push_back(error); });
}

EngineTest::~EngineTest() {
    EXPECT_EQ(errors, Names{}) << "uncaught errors";
}

void EngineTest::wait(Duration time) {
    const Duration end = runtime.now() + time;
    // The host answers before each tick, so what a tick asks for arrives at the next one. Even a
    // wait of zero serves the host once.
    do {
        host.serve();
        const Duration next = std::min(end, Scheduler::tick_after(runtime.now()));
        host.wall_clock += next - runtime.now();
        runtime.advance_to(next);
    } while (runtime.now() < end);
}

bool EngineTest::wait_until(const std::function<bool()>& condition, Duration limit) {
    constexpr Duration glance = 50ms;
    for (; !condition(); limit -= glance) {
        // With a limit of 100 ms the condition is tested three times, at 0, 50 and 100 ms.
        if (limit <= 0ms) return false;
        wait(glance);
    }
    return true;
}

ClipPtr EngineTest::find(const std::string& name) const {
    const std::vector<inspect::FoundClip> found = inspect::find_clips(runtime.stage, name);
    return found.empty() ? nullptr : found.front().clip;
}

ClipPtr EngineTest::require(const std::string& name) const {
    if (ClipPtr clip = find(name)) return clip;
    throw std::runtime_error("no visible clip is called " + name);
}

Point EngineTest::point_of(const std::string& name) const {
    return inspect::point_on(*require(name));
}

std::string EngineTest::text_of(const std::string& name) const {
    return dynamic_cast<const TextField&>(*require(name)).text();
}

void EngineTest::tap(Point point) {
    runtime.stage.pointer_down(point);
    runtime.stage.pointer_up(point);
}

void EngineTest::drag(Point from, Point to) {
    runtime.stage.pointer_down(from);
    runtime.stage.pointer_move(midpoint(from, to));
    runtime.stage.pointer_up(to);
}

}  // namespace vantrel::test
