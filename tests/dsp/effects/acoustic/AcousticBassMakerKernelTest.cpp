// The bass maker: a voice an octave down, N samples late, beside the direct signal.
#include "dsp/effects/acoustic/AcousticBassMakerKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr float fs = 48000.0f;
}

TEST(AcousticBassMakerKernel, ASinePutsItsEnergyAnOctaveDownAfterOneFrame)
{
    for (const bool lowPower : {false, true})
    {
        SCOPED_TRACE(lowPower ? "low power" : "normal");
        AcousticBassMakerKernel kernel;
        // Set before bringUp, so the mode is already chosen when prepare and reset run; the
        // latency expected below depends on it.
        kernel.setLowPowerMode(lowPower);
        EffectTest::bringUp(kernel, fs, 256);
        // With the direct level at zero and the pedal at full, the output is the octave voice
        // alone and can be measured without subtracting x.
        kernel.setLevelParameter(0.0f);
        kernel.setPedalPosition(1.0f);
        const auto x = EffectTest::sine(880.0f, 0.5f, int(fs), fs);
        const auto y = EffectTest::run(kernel, x);
        const size_t n = size_t(kernel.latency());
        EXPECT_EQ(n, lowPower ? 512u : 1024u);
        EXPECT_EQ(EffectTest::peak(std::vector<float>(y.begin(), y.begin() + long(n))), 0.0f)
            << "silent for a frame";
        // The second half starts at sample 24000, well past the 512 or 1024 silent ones, so the
        // onset doesn't affect the amplitudes.
        const size_t from = y.size() / 2;
        const double down = EffectTest::amplitudeAt(y, 440.0f, fs, from),
                     kept = EffectTest::amplitudeAt(y, 880.0f, fs, from);
        EXPECT_GT(down, 0.2);
        EXPECT_GT(down, 10.0 * kept);
    }
}

TEST(AcousticBassMakerKernel, WithoutTheOctaveTheDirectLevelScalesTheInputExactly)
{
    AcousticBassMakerKernel kernel;
    EffectTest::bringUp(kernel, fs, 256);
    kernel.setLevelParameter(0.7f);
    kernel.setPedalPosition(0.0f);
    const auto x = EffectTest::sine(220.0f, 0.5f, 4096, fs);
    const auto y = EffectTest::run(kernel, x);
    // Exact equality holds only if the direct path has no delay and applies the gain as a single
    // float product.
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(y[i], 0.7f * x[i]) << i;
}
