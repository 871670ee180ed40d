// The tape loop: a sample written a delay ahead is played that many samples later at its full level, and
// no delay, however wild, writes outside the loop or behind the playback point.
#include "dsp/blocks/units/TapeWriteBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
// Plays an impulse recorded at `delay` (held for every sample) and returns what the head plays.
std::vector<float> played(TapeWriteBuffer& tape, float delay, int frames)
{
    std::vector<float> y;
    for (int i = 0; i < frames; ++i)
        y.push_back(tape.tick(i == 0 ? 1.0f : 0.0f, delay));
    return y;
}
} // namespace

TEST(TapeWriteBuffer, AnImpulseWrittenADelayAheadIsPlayedThatLateAtItsLevel)
{
    for (const float delay : {100.0f, 250.5f, 999.25f})
    {
        TapeWriteBuffer tape;
        tape.allocate(2000);
        tape.clear(delay);
        const auto y = played(tape, delay, 1200);
        double sum = 0.0, moment = 0.0;
        for (size_t i = 0; i < y.size(); ++i)
        {
            sum += y[i];
            moment += double(i) * y[i];
        }
        EXPECT_NEAR(sum, 1.0, 2e-3) << delay;
        // Read one step after the write, the impulse arrives a sample early.
        EXPECT_NEAR(moment / sum, delay - 1.0, 0.05) << delay;
    }
}

TEST(TapeWriteBuffer, DelaysOutsideTheLoopAreHeldInsideIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TapeWriteBuffer tape;
    tape.allocate(500);
    tape.clear(100.0f);
    for (const float delay : {0.0f, -50.0f, nan, 1e9f, 499.0f, 3.0f, 300.0f})
        for (const float y : played(tape, delay, 600))
            ASSERT_TRUE(std::isfinite(y)) << delay; // the sanitizers catch a write outside the loop
    TapeWriteBuffer tiny; // the minimal loop of a prepared kernel only moves its head
    tiny.allocate(1);
    tiny.clear(1.0f);
    EXPECT_EQ(played(tiny, 20.0f, 4), std::vector<float>(4, 0.0f));
}
