// The three-band equaliser's position laws for frequency and gain.
#include "dsp/effects/eq/PreEQ3Kernel.h"

#include <gtest/gtest.h>

// Sets knob positions and reads back the mapped frequency and gain, without playing any audio.
TEST(PreEQ3Kernel, PositionsMapOntoEachBandsRangeAndTheGainLaw)
{
    PreEQ3Kernel kernel;
    kernel.setBandFrequency(0, 0.0f);
    EXPECT_NEAR(kernel.frequencyOf(0), 25.0f, 1e-3f);
    kernel.setBandFrequency(0, 1.0f);
    EXPECT_NEAR(kernel.frequencyOf(0), 500.0f, 1e-2f);
    kernel.setBandFrequency(2, 0.5f);
    EXPECT_NEAR(kernel.frequencyOf(2), 2449.5f, 0.1f);
    // Gain is a linear factor, and the middle position lies just under unity: the tolerance is
    // tight enough to rule out exactly 1.
    kernel.setBandGain(1, 0.5f);
    EXPECT_NEAR(kernel.gainOf(1), 0.99995f, 1e-5f);
    kernel.setBandGain(1, 0.0f);
    EXPECT_EQ(kernel.gainOf(1), 0.0f);
    kernel.setBandGain(1, 1.0f);
    EXPECT_NEAR(kernel.gainOf(1), 10.0f, 1e-5f);
}
