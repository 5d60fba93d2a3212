/*
 * Checks timers, frame ticks, ending scopes, tweens and paths in the runtime's own time, which the
 * tests move with wait and advance_to and can therefore compare exactly. Timers and tweens are
 * started through a Scope, which stops them when it ends.
 */
#include "engine/clip.h"
#include "support/engine_test.h"

namespace vantrel::test {
namespace {

using Scheduling = EngineTest;

TEST_F(Scheduling, TimersFireInOrderAtTheirOwnTimes) {
    std::vector<Duration::rep> times;
    const auto note = [&] { times.push_back(runtime.now().count()); };
    scope.every(20ms, note);
    scope.delay(30ms, note);
    scope.delay(35ms, note).cancel();
    // One jump covers all the timers, yet inside the callbacks now reads 20, 30, 40 and 60, not
    // 65.
    runtime.advance_to(65ms);
    EXPECT_THAT(times, testing::ElementsAre(20, 30, 40, 60));
}

TEST_F(Scheduling, TicksSixtyTimesASecondOnlyWhileSomethingNeedsIt) {
    EXPECT_FALSE(runtime.next_due());
    int ticks = 0;
    Task following = scope.each_frame([&] { ++ticks; });
    wait(1s);
    EXPECT_EQ(ticks, 60);
    runtime.advance_to(1h);
    EXPECT_LT(ticks, 70) << "a stall is not caught up";
    following.cancel();
    EXPECT_FALSE(runtime.next_due());
}

TEST_F(Scheduling, AnEndedScopeRunsNothingAndReleasesItsCaptures) {
    const auto calls = std::make_shared<int>();
    auto level = std::make_unique<Scope>(runtime.scheduler);
    const Action count = [calls] { ++*calls; };
    // Has to be registered before the next timer: both are due at 10 ms and run in that order, so
    // the scope ends, inside its own callback, just before count would run.
    level->delay(10ms, [&] { level.reset(); });
    level->delay(10ms, count);
    level->animate(runtime.library.make_layer(), {.time = 1s, .x = 5, .on_complete = count});
    const Action late_answer = level->callback<>(count);
    wait(2s);
    late_answer();
    EXPECT_EQ(*calls, 0);
    // The two owners are calls and count; even late_answer, which still exists, has let go of its
    // copy.
    EXPECT_EQ(calls.use_count(), 2);
}

TEST_F(Scheduling, AnExceptionIsReportedAndTheRunGoesOn) {
    bool went_on = false;
    scope.delay(1ms, [] { throw std::runtime_error("broken"); });
    scope.delay(2ms, [&] { went_on = true; });
    wait(10ms);
    EXPECT_EQ(std::exchange(errors, {}), Names{"broken"});
    EXPECT_TRUE(went_on);
}

TEST_F(Scheduling, ANewAnimationTakesOverOnlyItsOwnProperties) {
    const ClipPtr clip = runtime.library.make_layer();
    Names completed;
    scope.animate(clip, {.time = 1s, .x = 100, .alpha = 0, .on_complete = [&] { completed.push_back("shared"); }});
    scope.animate(clip, {.time = 1s, .y = 100, .on_complete = [&] { completed.push_back("replaced"); }});
    wait(500ms);
    EXPECT_DOUBLE_EQ(clip->x(), 75) << "a quadratic ease-out";
    // Takes over x and y. The first tween keeps alpha and still completes, while the second has no
    // property left and never calls on_complete.
    scope.animate(clip, {.time = 100ms, .to = Point{-10, -20}});
    wait(1s);
    EXPECT_EQ(clip->pose(), (Pose{.x = -10, .y = -20, .alpha = 0}));
    EXPECT_EQ(completed, Names{"shared"});
}

TEST_F(Scheduling, StepsAddUpWithoutLosingTimeBetweenTicks) {
    const ClipPtr clip = runtime.library.make_layer();
    Duration end{};
    // 7 * 75 + 475 makes 1000 ms. A 75 ms step is 4.5 ticks, and rounding each step up to whole
    // ticks would end near 1067 ms.
    std::vector<Tween> steps(7, {.time = 75ms, .rotation = 20});
    steps.push_back({.time = 475ms, .scale = 2, .on_complete = [&] { end = runtime.now(); }});
    scope.animate_steps(clip, steps);
    wait(2s);
    EXPECT_EQ(end, 1s);
    EXPECT_EQ(clip->scale_y(), 2);
}

TEST(Paths, OnePassesThroughItsPointsAndTheOtherBetweenThem) {
    const std::vector<Point> points{{30, 90}, {60, -30}};
    EXPECT_LT(distance(Path::through({}, points, {90, 0}).at(1.0 / 3), points[0]), 1e-9);
    EXPECT_LT(distance(Path::through({}, points, {90, 0}).at(2.0 / 3), points[1]), 1e-9);
    // Here the points only pull the curve, which passes their midpoint, (45, 30), halfway along.
    EXPECT_EQ(Path::bending({}, points, {90, 0}).at(0.5), (Point{45, 30}));
    EXPECT_EQ(Path::bending({}, points, {90, 0}).at(1), (Point{90, 0}));
}

}  // namespace
}  // namespace vantrel::test
