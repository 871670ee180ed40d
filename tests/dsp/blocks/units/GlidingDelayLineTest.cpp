// The gliding delay line: how long its glides last, the jump to 0 and a resize that shortens it.
#include "dsp/blocks/units/GlidingDelayLine.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::TK;

namespace
{
// Ticks silence until the glide ends; returns the samples it took.
int samplesToSettle(GlidingDelayLine& line, int limit)
{
    for (int i = 1; i <= limit; ++i)
    {
        line.tick(0.0f);
        if (line.current == line.target && line.from == line.glideTarget) return i;
    }
    return -1;
}
} // namespace

// A glide lasts as many samples as the new delay, at the speed current/target: from d to 2d it takes 2d
// samples at half speed, from 2d to d it takes d samples at double speed, and the first glide from 0 as
// many samples as the first delay.
TEST(GlidingDelayLine, EveryGlideLastsTheNewDelay)
{
    GlidingDelayLine line;
    line.allocate(1000);
    struct Case
    {
        float delay;
        int samples;
    };
    for (const Case c : {Case{200, 200}, Case{400, 400}, Case{200, 200}, Case{1000, 1000}})
    {
        line.setDelay(c.delay);
        // The float steps may leave the last one a rounding short.
        EXPECT_NEAR(samplesToSettle(line, 2000), c.samples, 1) << c.delay;
        EXPECT_EQ(line.current, c.delay);
    }
}

// Once settled, a sample comes back exactly `delay` ticks later.
TEST(GlidingDelayLine, ASettledLineDelaysByItsTarget)
{
    GlidingDelayLine line;
    line.allocate(100);
    line.setDelay(37.0f);
    samplesToSettle(line, 100);
    EXPECT_EQ(line.tick(1.0f), 0.0f);
    for (int i = 1; i < 37; ++i)
        EXPECT_EQ(line.tick(0.0f), 0.0f) << i;
    EXPECT_EQ(line.tick(0.0f), 1.0f);
}

TEST(GlidingDelayLine, ATargetOfZeroJumpsAtOnce)
{
    GlidingDelayLine line;
    line.allocate(100);
    line.setDelay(50.0f);
    samplesToSettle(line, 100);
    line.setDelay(0.0f);
    EXPECT_EQ(line.current, 0.0f);
    EXPECT_EQ(line.tick(0.25f), 0.25f);
}

// A line allocated shorter than its delay (a lower sample rate) keeps the delay and the glide inside it.
TEST(GlidingDelayLine, AShorterLineKeepsTheDelayInside)
{
    GlidingDelayLine line;
    line.allocate(1000);
    line.setDelay(1000.0f);
    line.tick(0.0f);
    line.tick(0.0f);
    line.release();
    line.allocate(100);
    EXPECT_LE(line.current, 100.0f);
    EXPECT_LE(line.glideTarget, 100.0f);
    for (int i = 0; i < 300; ++i)
    {
        line.tick(1.0f);
        ASSERT_LE(line.current, 100.0f) << i;
    }
}
