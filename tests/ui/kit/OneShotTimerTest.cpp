#include "ui/kit/OneShotTimer.h"

#include "tests/ui/kit/GuiTest.h"

#include <gtest/gtest.h>

namespace
{
struct Idle final : juce::Timer
{
    void timerCallback() override {}
};
} // namespace

// JUCE's timer thread counts a new timer's time from its own last wake-up: with another timer that keeps it
// asleep for long, a timer started late in that sleep would be called almost at once. A hold to learn or a
// panel's delay must not end early.
TEST(OneShotTimer, NeverRunsBeforeItsDelayEvenWhenTheTimerThreadSleptLong)
{
    Idle other;
    other.startTimer(1000);
    runUntil([] { return false; }, 0.6);

    OneShotTimer timer;
    double ranAfter = -1.0;
    const double started = juce::Time::getMillisecondCounterHiRes();
    timer.start(500, [&] { ranAfter = juce::Time::getMillisecondCounterHiRes() - started; });
    EXPECT_TRUE(timer.isRunning());
    ASSERT_TRUE(runUntil([&] { return ranAfter >= 0.0; }, 2.0));
    EXPECT_GE(ranAfter, 500.0);
    EXPECT_FALSE(timer.isRunning());
}

TEST(OneShotTimer, AStopDropsTheActionAndAStartReplacesIt)
{
    OneShotTimer timer;
    int ran = 0;
    timer.start(20, [&] { ran += 1; });
    timer.stop();
    timer.start(30, [&] { ran += 10; });
    timer.start(40, [&] { ran += 100; });
    runUntil([] { return false; }, 0.2);
    EXPECT_EQ(ran, 100);
}
