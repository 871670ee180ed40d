// The acoustic simulator: its stored bodies and their resampling, the mix high-pass, the tone shelves
// and the body level.
#include "dsp/effects/acoustic/AcousticSimulatorKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Kernel = AcousticSimulatorKernel;

TEST(AcousticSimulatorKernel, TheStoredBodiesHaveTheirLengthsPeaksAndFirstSamplesAndResampleTo48kHz)
{
    struct Stored
    {
        int length, peakAt;
        float peak;
        // The row decides how many leading samples are compared: six for the first body, four for
        // the others.
        std::vector<float> first;
    };
    const Stored stored[] = {{11368, 220, -1.0f, {0, 0, 0, 0, 0, 0.00001f}},
                             {18008, 222, -0.98294f, {-0.00531f, -0.00955f, -0.01202f, -0.0174f}},
                             {12600, 199, -1.0f, {0, 0, 0, 0}},
                             {6477, 31, 0.99997f, {0.00464f, 0.03354f, 0.08075f, 0.00793f}}};
    for (int type = 0; type < Kernel::bodyCount; ++type)
    {
        const auto& h = Kernel::storedBody(type);
        EXPECT_EQ(int(h.size()), stored[type].length);
        // Found by magnitude, then compared with its sign: three of the four bodies peak
        // downwards.
        const auto peak = std::max_element(h.begin(), h.end(),
                                           [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        EXPECT_EQ(peak - h.begin(), stored[type].peakAt) << type;
        EXPECT_EQ(*peak, stored[type].peak) << type;
        EXPECT_EQ(std::vector<float>(h.begin(), h.begin() + long(stored[type].first.size())),
                  stored[type].first);
    }
    // The stored rate is 44.1 kHz, so here the body must come through untouched, every sample
    // equal.
    Kernel at44;
    EffectTest::bringUp(at44, 44100.0f);
    EXPECT_EQ(at44.playedBody(0), Kernel::storedBody(0)) << "at the stored rate the body plays as stored";
    Kernel at48;
    EffectTest::bringUp(at48, 48000.0f);
    // 11368 samples times 160/147 is about 12373.3, rounded up to 12374 so that the end of the
    // body is kept.
    EXPECT_EQ(at48.playedBody(0).size(), 12374u);
    // Scaled by 147/160: the same energy per second at the higher rate keeps its level.
    const double peak48 = EffectTest::peak(at48.playedBody(0)),
                 peak44 = EffectTest::peak(Kernel::storedBody(0));
    // The expected ratio is about 0.919. The tolerance is wide because the samples of the new rate
    // need not fall on the old peak.
    EXPECT_NEAR(peak48 / peak44, 147.0 / 160.0, 0.1);
}

TEST(AcousticSimulatorKernel, MixMovesTheHighpassAndTheShelvesAreFlatAtTheirMiddle)
{
    constexpr float fs = 48000.0f;
    Kernel kernel;
    EffectTest::bringUp(kernel, fs);
    // A gain of the square root of 0.5, about -3 dB, marks the cutoff: 70 Hz with the mix at 0 and
    // 1500 Hz with it at 1.
    for (const auto& [mix, hz] : {std::pair{0.0f, 70.0}, {1.0f, 1500.0}})
    {
        kernel.setMix(mix);
        EXPECT_NEAR(EffectTest::responseAt(kernel.mixSection(), hz, fs), std::sqrt(0.5), 1e-3) << mix;
    }
    // No tone setter has been called yet, so this reads the shelves as bringUp leaves them, and
    // they must be flat there.
    for (const double hz : {50.0, 340.0, 1800.0, 10000.0})
        EXPECT_NEAR(EffectTest::responseAt(kernel.tone(), hz, fs), 1.0, 1e-5) << hz;
    kernel.setBass(1.0f);
    EXPECT_NEAR(EffectTest::decibels(EffectTest::responseAt(kernel.tone(), 20.0, fs)), 10.0, 0.2);
    // Bass goes back to its middle first, so that the reading at 18 kHz shows the treble shelf
    // alone.
    kernel.setBass(0.5f);
    kernel.setTreble(0.0f);
    EXPECT_NEAR(EffectTest::decibels(EffectTest::responseAt(kernel.tone(), 18000.0, fs)), -10.0, 0.5);
}

TEST(AcousticSimulatorKernel, TheBodyLevelAddsTheConvolvedBodyOnly)
{
    constexpr float fs = 44100.0f;
    const auto x = EffectTest::burst(200.0f, 0.5f, 300, 4096, fs);
    // Each render builds its own kernel, so the two outputs differ by the body level and not by
    // leftover state.
    const auto render = [&](float bodyLevel)
    {
        Kernel kernel;
        EffectTest::bringUp(kernel, fs);
        kernel.setBody(bodyLevel);
        return EffectTest::run(kernel, x);
    };
    const auto without = render(0.0f), with = render(1.0f);
    // The body's transient sits 220 samples in: the outputs agree before it reaches the output.
    EXPECT_EQ(EffectTest::firstDeparture(with, without, 1e-6f) >= 200, true);
    // The earlier check alone would also pass if the body never sounded; this one asks for at
    // least 5 % more level with it.
    EXPECT_GT(EffectTest::rms(with, 220), 1.05 * EffectTest::rms(without, 220));
}
