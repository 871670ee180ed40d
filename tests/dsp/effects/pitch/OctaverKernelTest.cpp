// The octaver divides the low-passed input by two with a flip-flop and gives the square its envelope.
#include "dsp/effects/pitch/OctaverKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace EffectTest;

namespace
{
constexpr float fs = 44100.0f;

void bringUpOctaver(OctaverKernel& kernel, float direct, float octave)
{
    bringUp(kernel, fs);
    kernel.setDirect(direct);
    kernel.setOctave(octave);
}
} // namespace

TEST(OctaverKernel, AFullScaleSinePutsItsOctaveDownInTheOctavePath)
{
    OctaverKernel kernel;
    bringUpOctaver(kernel, 0.0f, 1.0f);
    const auto y = run(kernel, sine(110.0f, 1.0f, int(fs), fs));
    const size_t settled = size_t(fs / 4);
    EXPECT_GT(amplitudeAt(y, 55.0f, fs, settled), 0.3);
    EXPECT_GT(amplitudeAt(y, 55.0f, fs, settled), 5.0 * amplitudeAt(y, 110.0f, fs, settled));
}

TEST(OctaverKernel, DirectAndOctaveGainsAreTheSquaresOfTheKnobs)
{
    OctaverKernel kernel;
    bringUpOctaver(kernel, 0.5f, 0.0f); // set before the rate arrives in the rig: take effect at once
    const auto x = sine(440.0f, 0.5f, 2048, fs);
    const auto y = run(kernel, x);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_FLOAT_EQ(y[i], 0.25f * x[i]);
}

TEST(OctaverKernel, TheShaperHoldsItsEndsSoTheOctavePathStaysWithinFullScale)
{
    OctaverKernel kernel;
    kernel.prepare();
    for (size_t k = 0; k < std::size(OctaverKernel::shaperCurve); ++k)
        EXPECT_FLOAT_EQ(kernel.shaper.lookup(-1.0f + 0.25f * float(k)), OctaverKernel::shaperCurve[k]);
    bringUpOctaver(kernel, 0.0f, 1.0f);
    std::vector<float> x(44100);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = (i / 200) % 2 ? 1.0f : -1.0f;
    EXPECT_LE(peak(run(kernel, x)), 1.0f);
}

TEST(OctaverKernel, SilenceKeepsTheFlipFlopAndTheOctaveDecaysWithTheRelease)
{
    OctaverKernel kernel;
    bringUpOctaver(kernel, 0.0f, 1.0f);
    run(kernel, sine(110.0f, 1.0f, int(fs / 2), fs));
    const float square = kernel.square;
    const auto y = run(kernel, std::vector<float>(size_t(fs / 2), 0.0f));
    EXPECT_EQ(kernel.square, square);
    // 50 ms per 20 dB: after 0.4 s the envelope is 160 dB down.
    EXPECT_LT(peak(y, size_t(0.4f * fs)), 1e-6f);
}
