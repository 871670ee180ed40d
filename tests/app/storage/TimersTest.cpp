/*
 * Checks the repeating and one-shot timers, the delay helpers built on a timer variable, and the
 * stored method call of NXTargetAction. The NXTimer tests run on a loop whose clock is moved by
 * hand, so nothing waits; the delay helpers use the main loop, where a short real delay has to
 * pass. A callback runs only while a loop is being run, so each test first lets time pass and runs
 * the loop before it looks at its counters.
 */
#include "app/storage/NXTargetAction.h"
#include "app/storage/NXTimer.h"
#include "app/storage/SimplifiedDelay.h"

#include <gtest/gtest.h>

#include <string>

using Platform::RunLoop;
using namespace std::chrono_literals;

namespace
{
struct TimerFixture : ::testing::Test
{
    // Declared before the loop, whose clock function reads it, so it is already initialized when
    // the loop is constructed.
    RunLoop::Clock::time_point time{};
    RunLoop loop{[this] { return time; }};
    void advance(std::chrono::milliseconds by)
    {
        time += by;
        loop.runDue();
    }
};
} // namespace

TEST_F(TimerFixture, RunTwiceSchedulesOneTimerAndStopRunRestartsWithTheNewInterval)
{
    int calls = 0;
    NXTimer timer([&] { ++calls; }, 0.1, loop);
    timer.run();
    // The second run() must find the timer running and add nothing; otherwise each interval would
    // count twice.
    timer.run();
    EXPECT_EQ(loop.timerCount(), 1u);
    advance(100ms);
    EXPECT_EQ(calls, 1);
    // The restart happens at 100 ms, so the next call is due at 400 ms. The old interval would
    // already have called at 200 ms, which the next check rules out.
    timer.stopRunWithInterval(0.3);
    advance(100ms);
    EXPECT_EQ(calls, 1);
    advance(200ms);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(timer.isRunning());
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    advance(1000ms);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerFixture, AOneShotIsIdleBeforeItsCallSoTheCallCanStartItAgain)
{
    int calls = 0;
    // Built without a callback, because the callback has to refer to the timer itself and is
    // assigned afterwards.
    NXTimer placed({}, 0.05, loop);
    placed.callTarget = [&] {
        EXPECT_FALSE(placed.isRunning());
        if (++calls < 3) placed.runOnce();
    };
    placed.runOnce();
    // Five steps for three calls: the callback stops restarting the timer at the third, so the
    // last two steps must add nothing.
    for (int i = 0; i < 5; ++i)
        advance(50ms);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(placed.isRunning());
}

TEST_F(TimerFixture, ADismissedOrDestroyedTimerCallsNothing)
{
    int calls = 0;
    {
        // The inner scope destroys this timer while it is running, and the loop lives on and is
        // advanced later.
        NXTimer timer([&] { ++calls; }, 0.1, loop);
        timer.run();
    }
    NXTimer dismissed([&] { ++calls; }, 0.1, loop);
    dismissed.run();
    dismissed.dismiss();
    advance(500ms);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(dismissed.callTarget);
}

TEST(SimplifiedDelay, TogglingKeepsARunningTimerAndNullReferencesAreIgnored)
{
    using namespace SimplifiedDelay;
    int calls = 0;
    TimerVariable variable;
    toggleTimer(true, &variable, 0.0, [&] { ++calls; });
    // A second handle on the same timer, which shows that the next toggle keeps it and that
    // switching off makes it invalid.
    const TimerVariable first = variable;
    // If this replaced the running timer, the count would be 100 instead of 1.
    toggleTimer(true, &variable, 0.0, [&] { calls += 100; });
    EXPECT_EQ(variable, first);
    RunLoop::main().runDue();
    EXPECT_EQ(calls, 1);
    toggleTimer(false, &variable, 0.0, {});
    EXPECT_FALSE(variable);
    EXPECT_FALSE(first->isValid());
    unscheduleTimer(nullptr);
    toggleTimerOff(nullptr);
    timerOn(nullptr, 0.0, {});

    bool later = false;
    performSmallDelay([&] { later = true; });
    RunLoop::main().runDue();
    // The delay is longer than zero, so a pass made at once must not run it; running 150 ms
    // further must.
    EXPECT_FALSE(later);
    RunLoop::main().runUntil(RunLoop::main().now() + 150ms);
    EXPECT_TRUE(later);
}

namespace
{
struct Target
{
    int calls = 0;
    std::string last;
    void ping() { ++calls; }
    // any_cast throws unless the stored type matches exactly, so the argument has to be an int. In
    // note() it has to be a std::string, not a literal.
    int twice(const std::any& a) { return 2 * std::any_cast<int>(a); }
    void note(const std::any& a) { last = a.has_value() ? std::any_cast<std::string>(a) : "none"; }
};
} // namespace

TEST(NXTargetAction, CallsItsMethodWithOrWithoutTheStoredArgument)
{
    Target target;
    NXTargetAction ping = NXTargetAction::create<&Target::ping>(&target);
    EXPECT_FALSE(ping.performCall().has_value());
    EXPECT_EQ(target.calls, 1);
    const NXTargetAction twice = NXTargetAction::create<&Target::twice>(&target, std::any(21));
    EXPECT_EQ(std::any_cast<int>(twice.performCall()), 42);
    // The object given with the call takes the place of the stored 21 for this call: 2 * 5 = 10.
    EXPECT_EQ(std::any_cast<int>(twice.performCallWithObject(5)), 10);
    NXTargetAction note = NXTargetAction::create<&Target::note>(&target);
    // No argument was stored, so the method receives an empty std::any and records "none".
    note.performCall();
    EXPECT_EQ(target.last, "none");
    note.performCallWithObject(std::string("given"));
    EXPECT_EQ(target.last, "given");

    // Clearing the target turns the call into one that does nothing and returns an empty value, so
    // the count stays at 1.
    ping.target = nullptr;
    EXPECT_FALSE(ping.performCall().has_value());
    EXPECT_EQ(target.calls, 1);
    EXPECT_FALSE(NXTargetAction::empty().performCall().has_value());
}
