#include "dsp/amps/framework/MainsPhase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

// The rectified mains wave: |sin| of the phase to float rounding (the polynomial's own error is under
// 1e-7 on [0, pi/2]), and a run of samples takes the same values, phase for phase, as one sample at a
// time, for runs of every length about the vector width and across the phase's wraps at pi.
TEST(MainsPhase, ARunOfSamplesTakesTheValuesOfOneSampleAtATime)
{
    for (float phase = 0.0f; phase <= 3.1415927f; phase += 0.001f)
        ASSERT_NEAR(mainsSine(phase), std::sin(phase), 2e-7f) << phase;
    const float increment = 6.2831855f * 50.0f / 4000.0f; // a wrap every 40 samples
    for (const int n : {1, 7, 8, 9, 17, 64})
    {
        float one = 0.3f, run = 0.3f;
        std::vector<float> expected(static_cast<size_t>(n)), got(static_cast<size_t>(n));
        for (float& v : expected)
        {
            v = 480.0f * mainsSine(one);
            advanceMainsPhase(one, increment);
        }
        mainsValues(480.0f, run, increment, got.data(), n);
        EXPECT_EQ(got, expected) << n;
        EXPECT_EQ(run, one) << n;
    }
}
