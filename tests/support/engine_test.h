#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "driver/inspect.h"
#include "engine/runtime.h"
#include "support/test_host.h"

namespace vantrel::test {

using Names = std::vector<std::string>;

/// A runtime on the scripted host, with a virtual clock and a pointer. An uncaught error fails the test unless the
/// test takes it out of `errors`.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Moves both clocks on, tick by tick.
    void wait(Duration time);
    /// False when the condition has not come true within the limit.
    bool wait_until(const std::function<bool()>& condition, Duration limit = 30s);

    /// The topmost visible clip whose path ends in the name; null when there is none.
    ClipPtr find(const std::string& name) const;
    /// These throw when there is no such clip.
    Point point_of(const std::string& name) const;
    std::string text_of(const std::string& name) const;
    void tap(const std::string& name) { tap(point_of(name)); }

    void tap(Point point);
    void drag(Point from, Point to);

    TestHost host;
    Runtime runtime{host.host()};
    Scope scope{runtime.scheduler};
    Names errors;

private:
    ClipPtr require(const std::string& name) const;

    Scope watch_{runtime.scheduler};
};

}  // namespace vantrel::test
