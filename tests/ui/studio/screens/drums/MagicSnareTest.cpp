#include "tests/ui/kit/GuiTest.h"
#include "ui/studio/screens/drums/MagicSnare.h"

#include <gtest/gtest.h>

namespace
{
// Refreshes the snare `hz` times a second from `from` until it stops; the number of refreshes that brought
// no new frame, and the time of the last refresh.
struct Run
{
    int idle = 0;
    double end = 0.0;
};
Run refresh(MagicSnare& snare, double hz, double from)
{
    Run run;
    for (double t = from; snare.isAnimating(); t += 1.0 / hz)
    {
        const int before = snare.frame();
        snare.displayTick(t);
        if (snare.frame() == before && snare.isAnimating()) ++run.idle;
        run.end = t;
    }
    return run;
}
} // namespace

TEST(MagicSnare, ThreeTurnsEndingOnTheFirstFrame)
{
    MagicSnare snare;
    bool self = true, children = true;
    snare.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self) << "touches reach the views behind it";
    const struct
    {
        double hz;
        double seconds; // from the start to the last frame: 59 steps of 0.02 s, or of one refresh when slower
    } displays[] = {{60.0, 1.18}, {120.0, 1.18}, {30.0, 59.0 / 30.0}};
    for (const auto& d : displays)
    {
        snare.startAnimation();
        const double start = juce::Time::getMillisecondCounterHiRes() / 1000.0;
        const auto run = refresh(snare, d.hz, start);
        EXPECT_EQ(snare.frame(), 0) << d.hz;
        EXPECT_NEAR(run.end - start, d.seconds, 1.0 / d.hz) << d.hz;
        if (d.hz == 60.0)
        {
            EXPECT_NEAR(run.idle, 72 / 6, 2) << "one refresh in six brings no frame";
        }
    }
}

TEST(MagicSnare, AStartDuringASpinBeginsItAgain)
{
    MagicSnare snare;
    snare.startAnimation();
    const double start = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    for (int k = 0; k < 25; ++k)
        snare.displayTick(start + k * 0.02);
    ASSERT_NE(snare.frame(), 0);
    snare.startAnimation();
    const double again = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    int frames = 0;
    for (double t = again; snare.isAnimating(); t += 0.02, ++frames)
        snare.displayTick(t);
    EXPECT_EQ(frames, MagicSnare::animationFrames);
    EXPECT_EQ(snare.frame(), 0);
}
