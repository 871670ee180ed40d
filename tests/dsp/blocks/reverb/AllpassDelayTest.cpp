// The Schroeder all-pass stage against its difference equation, and its sizing.
#include "dsp/blocks/reverb/AllpassDelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using QN::ZRB::TK::AllpassDelay;

// y[n] = -g x[n] + x[n - D] + g y[n - D], run in odd pieces and in place; a clear forgets the past.
TEST(AllpassDelay, FollowsItsDifferenceEquationUntilCleared)
{
    constexpr float fs = 1000.0f, g = 0.6f;
    AllpassDelay stage;
    stage.size(fs, 0.0074f); // 7.4 samples round to 7
    ASSERT_EQ(stage.delaySamples(), 7);
    std::vector<float> x(200);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.37f * float(i)) + (i % 11 == 0 ? 1.0f : 0.0f);
    std::vector<float> expected(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        expected[i] = -g * x[i] + (i >= 7 ? x[i - 7] + g * expected[i - 7] : 0.0f);
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<float> y = x;
        for (size_t pos = 0; pos < y.size(); pos += 13)
            stage.process(y.data() + pos, int(std::min<size_t>(13, y.size() - pos)), g);
        for (size_t i = 0; i < y.size(); ++i)
            ASSERT_NEAR(y[i], expected[i], 1e-5f) << "pass " << pass << " at " << i;
        stage.clear();
    }
}

// Without a rate a stage has one slot and no delay: y[n] = (1 - g) x[n] + g y[n - 1]; freed, it passes
// the signal through.
TEST(AllpassDelay, OneSlotIsAOnePoleAndAFreedStagePassesThrough)
{
    AllpassDelay stage;
    stage.size(0.0f, 0.1f);
    float y[3] = {1.0f, 0.0f, 0.0f};
    stage.process(y, 3, 0.5f);
    EXPECT_FLOAT_EQ(y[0], 0.5f);
    EXPECT_FLOAT_EQ(y[1], 0.25f);
    EXPECT_FLOAT_EQ(y[2], 0.125f);
    stage.free();
    float z[2] = {0.3f, -0.2f};
    stage.process(z, 2, 0.5f);
    EXPECT_EQ(z[0], 0.3f);
    EXPECT_EQ(z[1], -0.2f);
}
