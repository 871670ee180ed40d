// The 12-string: the octave strings beside the dry signal, after the stretcher's leading silence.
#include "dsp/effects/acoustic/Acoustic12StringKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

TEST(Acoustic12StringKernel, AddsTheOctaveAboveTheInputAfterItsLeadingSilence)
{
    for (const float fs : {44100.0f, 48000.0f})
    {
        SCOPED_TRACE(fs);
        Acoustic12StringKernel kernel;
        EffectTest::bringUp(kernel, fs, 256);
        // Both counts are about 37.5 ms: 1800 / 48000 = 0.0375 s, while 0.0375 * 44100 = 1653.75
        // loses its fraction.
        EXPECT_EQ(kernel.leadingSilence(), fs == 48000.0f ? 1800 : 1653);
        kernel.setLevelParameter(1.0f);
        const auto x = EffectTest::sine(1000.0f, 0.5f, int(fs), fs);
        const auto y = EffectTest::run(kernel, x);
        std::vector<float> octave(y.size());
        // The dry signal passes at unity gain, so subtracting x leaves just the added voice; a dry
        // gain that moved with the level would show up here as a 1000 Hz remainder.
        for (size_t i = 0; i < y.size(); ++i)
            octave[i] = y[i] - x[i];
        EXPECT_EQ(
            EffectTest::peak(std::vector<float>(octave.begin(), octave.begin() + kernel.leadingSilence())),
            0.0f);
        const size_t from = y.size() / 2;
        const double up = EffectTest::amplitudeAt(octave, 2000.0f, fs, from);
        EXPECT_GT(up, 0.2);
        EXPECT_GT(up, 5.0 * EffectTest::amplitudeAt(octave, 1000.0f, fs, from));
    }
}

TEST(Acoustic12StringKernel, MixZeroPassesTheInputExactly)
{
    Acoustic12StringKernel kernel;
    EffectTest::bringUp(kernel, 48000.0f, 256);
    kernel.setLevelParameter(0.0f);
    const auto x = EffectTest::sine(1000.0f, 0.5f, 4096, 48000.0f);
    // Compares every sample for equality. The 4096 frames run past the 1800 of leading silence, so
    // an octave voice leaking through at level zero would be caught.
    EXPECT_EQ(EffectTest::run(kernel, x), x);
}
