// The bass octaver weighs the input by 1.5 and 0.5 on alternate periods of a peak-comparator
// flip-flop, then low-passes, blends and levels it.
#include "dsp/effects/pitch/KVLOCTKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

void bringUpKvloct(KVLOCTKernel& kernel, float blend, float volume)
{
    bringUp(kernel, fs);
    kernel.setBlend(blend);
    kernel.setVolume(volume);
    // The reset must stay last, or the first samples would carry a glide from the earlier blend
    // and volume.
    kernel.reset(); // the smoothers jump to their targets
}
} // namespace

TEST(KVLOCTKernel, BlendZeroPlaysTheHighPassedInputAtTwiceTheVolume)
{
    const auto x = sine(80.0f, 0.5f, 4800, fs);
    QN::ZRB::TK::BiquadSection highpass;
    QN::ZRB::TK::designBiquadHighpass(highpass.b, highpass.a, 1.0f, 20.0f, 0.707f, fs);
    std::vector<float> expected(x.size());
    highpass.process(x.data(), expected.data(), int(x.size()));
    for (const float volume : {0.5f, 1.0f})
    {
        // A new kernel for each volume starts its high-pass from rest, as the reference filter
        // did; leftover state would break the sample-by-sample match.
        KVLOCTKernel kernel;
        bringUpKvloct(kernel, 0.0f, volume);
        const auto y = run(kernel, x);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(y[i], 2.0f * volume * expected[i], 1e-6f) << volume;
    }
}

TEST(KVLOCTKernel, ASteadyToneTogglesOncePerPeriodSoTheSubOctaveCarriesHalfItsFrequency)
{
    KVLOCTKernel kernel;
    bringUpKvloct(kernel, 1.0f, 0.5f);
    const auto x = sine(80.0f, 0.5f, int(fs), fs);
    std::vector<float> y(x.size());
    int flips = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        // Blocks of one sample let the test compare the flip-flop before and after each sample. A
        // longer block could hide two flips that cancel out.
        const int toggle = kernel.toggle;
        kernel.process(&x[i], &y[i], 1);
        flips += i >= x.size() / 2 && kernel.toggle != toggle;
    }
    // Half a second of 80 Hz has 40 periods with one flip each. A full flip-flop cycle takes two
    // periods, which puts the sub-octave at 40 Hz.
    EXPECT_NEAR(flips, 40, 1); // every 12.5 ms over half a second
    const size_t half = x.size() / 2;
    EXPECT_GT(amplitudeAt(y, 40.0f, fs, half), 0.1 * amplitudeAt(y, 80.0f, fs, half));
}

TEST(KVLOCTKernel, InPlaceMatchesSeparateBuffersAndLeavesTheCallersInputAlone)
{
    const auto x = sine(63.0f, 0.7f, 4096, fs);
    KVLOCTKernel separate, inPlace;
    bringUpKvloct(separate, 0.6f, 0.6f);
    bringUpKvloct(inPlace, 0.6f, 0.6f);
    const auto input = x;
    EXPECT_EQ(run(separate, input, 200), runInPlace(inPlace, x, 200));
    EXPECT_EQ(input, x);
}

TEST(KVLOCTKernel, TextureSpansEightyToSevenHundredFiftyHertzAndWaitsForTheRate)
{
    KVLOCTKernel kernel;
    // No rate has been set yet: the cutoff is stored now, and the filter is examined only after
    // bringUp.
    kernel.setTexture(0.0f);
    EXPECT_NEAR(kernel.textureCutoff, 80.0f, 1e-3f);
    kernel.setTexture(1.0f);
    EXPECT_NEAR(kernel.textureCutoff, 750.0f, 0.05f);
    bringUp(kernel, fs);
    EXPECT_NEAR(responseAt(kernel.textureLowpass, 5.0, fs), 1.0, 1e-3);
    // The texture is still 1, so this probe lies a decade above the 750 Hz cutoff. A one-pole
    // filter would leave about 0.1 here, so the limit demands a steeper one.
    EXPECT_LT(responseAt(kernel.textureLowpass, 7500.0, fs), 0.02);
}
