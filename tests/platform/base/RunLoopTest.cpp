/*
 * Drives timers and delayed calls, first by a clock moved by hand and then by the real one. runDue
 * makes the calls whose time has come and returns their number; runUntil keeps doing this up to a
 * deadline and serves the attached queue as well.
 */
#include "platform/base/RunLoop.h"

#include "platform/base/MainQueue.h"

#include <gtest/gtest.h>

using Platform::RunLoop;
using namespace std::chrono_literals;

namespace
{
// The function it hands out reads time through this, so the clock has to outlive the loop and stay
// in place.
struct ManualClock
{
    RunLoop::Clock::time_point time{};
    std::function<RunLoop::Clock::time_point()> function()
    {
        return [this] { return time; };
    }
};
} // namespace

TEST(RunLoop, FiresOnceOrRepeatedlyUntilInvalidated)
{
    ManualClock clock;
    RunLoop loop(clock.function());
    int once = 0, repeated = 0;
    loop.schedule(0.5, false, [&](RunLoop::Timer&) { ++once; });
    const auto timer = loop.schedule(0.2, true, [&](RunLoop::Timer&) { ++repeated; });
    EXPECT_EQ(loop.runDue(), 0);
    clock.time += 200ms;
    EXPECT_EQ(loop.runDue(), 1);
    clock.time += 400ms; // two periods late: one call, and the rhythm goes on from now
    // At 600 ms both the single timer (due at 500) and the repeating one (due at 400) are called;
    // the latter is next due at 800.
    EXPECT_EQ(loop.runDue(), 2);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);
    clock.time += 200ms;
    loop.runDue();
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(loop.timerCount(), 1u);
    timer->invalidate();
    clock.time += 1s;
    EXPECT_EQ(loop.runDue(), 0);
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST(RunLoop, ACallMayScheduleAndInvalidateOthers)
{
    ManualClock clock;
    RunLoop loop(clock.function());
    std::vector<int> order;
    // Captured by reference and filled after the first timer is scheduled, but before any call can
    // run.
    std::shared_ptr<RunLoop::Timer> second;
    loop.schedule(0.1, false, [&](RunLoop::Timer&) {
        order.push_back(1);
        second->invalidate();
        loop.performAfter(0.0, [&] { order.push_back(3); });
    });
    second = loop.schedule(0.1, false, [&](RunLoop::Timer&) { order.push_back(2); });
    clock.time += 100ms;
    loop.runDue();
    // The second pass is there for the call that was scheduled from within the first.
    loop.runDue();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(RunLoop, RunsTheQueueAndWaitsForItsDeadline)
{
    Platform::MainQueue queue;
    RunLoop loop(&RunLoop::Clock::now, &queue);
    bool posted = false, fired = false;
    queue.post([&] { posted = true; });
    loop.performAfter(0.02, [&] { fired = true; });
    // Real time passes here; 60 ms leaves the 20 ms call a wide margin.
    loop.runUntil(loop.now() + 60ms);
    EXPECT_TRUE(posted);
    EXPECT_TRUE(fired);
}
