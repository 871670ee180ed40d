// The two-stage guitar overdrive: its completed clipping curve, its gains and its tone shelf.
#include "dsp/effects/drive/TamberOverdriveKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
// Tests an overdrive both from inside, by reading its clipping table and tone shelf directly, and
// from outside, by measuring sines run through it. Each measurement builds a new kernel from a
// small settings struct, so no filter state passes from one to the next. Gains are compared as
// ratios between two runs, which cancels whatever both runs share.
constexpr float fs = 48000.0f;

struct Settings
{
    float crunch = 0.5f, level = 1.0f, tone = 0.5f;
};

struct Tamber
{
    TamberOverdriveKernel kernel;

    explicit Tamber(Settings s = {})
    {
        prepareKernel(kernel, fs);
        kernel.setCrunch(s.crunch);
        kernel.setLevel(s.level);
        kernel.setTone(s.tone);
    }
};

double levelAt(Settings s, float amplitude, float hz = 1000.0f)
{
    Tamber tamber(s);
    const auto y = run(tamber.kernel, sine(hz, amplitude, 9600, fs));
    return amplitudeAt(y, hz, fs, 4800);
}
} // namespace

TEST(TamberOverdriveKernel, TheCurvePassesEveryListedEntryAndStaysMonotone)
{
    const float every50th[] = {-0.52438128f,  -0.52438128f,  -0.489804506f, -0.450689286f, -0.409977615f,
                               -0.367199004f, -0.321628511f, -0.272040486f, -0.216033697f, -0.147378802f,
                               0.0f,          0.1246517f,    0.170473203f,  0.203539804f,  0.230081007f,
                               0.252497286f,  0.272014499f,  0.289356798f,  0.304994404f,  0.318053395f,
                               0.318053395f};
    Tamber tamber;
    // The fixed indices below reach up to 1000, so a table of another size has to stop the test
    // here.
    ASSERT_EQ(tamber.kernel.curve.count, 1001);
    const float* table = tamber.kernel.curve.table.get();
    for (int k = 0; k <= 20; ++k)
        EXPECT_FLOAT_EQ(table[50 * k], every50th[k]) << 50 * k;
    // Both ends of the table are flat for 55 entries and at different heights, so the curve clips
    // asymmetrically.
    for (int i = 0; i <= 54; ++i)
    {
        EXPECT_FLOAT_EQ(table[i], -0.52438128f) << i;
        EXPECT_FLOAT_EQ(table[1000 - i], 0.318053395f) << 1000 - i;
    }
    for (int i = 1; i < 1001; ++i)
        EXPECT_LE(table[i - 1], table[i]) << i;
    // Entry 500 is the origin. The two neighbours lie 0.0004 apart in input, so one table step is
    // 0.0002 and the 1001 entries span -0.1 to 0.1; lookups beyond that return the end values.
    EXPECT_NEAR((table[501] - table[499]) / 0.0004f, 96.0f, 4.0f); // steep at the origin
    EXPECT_FLOAT_EQ(tamber.kernel.curve.lookup(5.0f), 0.318053395f);
    EXPECT_FLOAT_EQ(tamber.kernel.curve.lookup(-5.0f), -0.52438128f);
}

TEST(TamberOverdriveKernel, CrunchAndLevelSetTheirGainsAlongTheirTaper)
{
    // Even at the full input gain of 10 this amplitude reaches only 1e-4, half a table step, so
    // the level ratios measure gain and not clipping.
    constexpr float tiny = 1e-5f; // where the curve is a straight line on either side
    const double full = levelAt({.crunch = 1.0f}, tiny);
    EXPECT_NEAR(decibels(levelAt({.crunch = 0.0f}, tiny) / full), decibels(0.07),
                0.01); // input gain 0.7 of 10
    // Half level is a tenth of the amplitude, not half of it.
    EXPECT_NEAR(decibels(levelAt({.crunch = 1.0f, .level = 0.5f}, tiny) / full), -20.0, 0.01);
    Tamber silent({.level = 0.0f});
    const auto y = run(silent.kernel, sine(1000.0f, 0.01f, 2000, fs));
    EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](float v) { return v == 0.0f; }));
}

TEST(TamberOverdriveKernel, ToneRaisesTheShelfAbove1kHzFromMinus2p4ToPlus15p2Db)
{
    struct Case
    {
        float tone;
        double highDb;
    };
    // The steps are equal in decibels: 8.822 dB for each half turn of the control. The shelf
    // leaves 0 Hz at unity and shows its full gain at half the sample rate.
    for (const Case c : {Case{0.0f, -2.406}, Case{0.5f, 6.416}, Case{1.0f, 15.238}})
    {
        Tamber tamber({.tone = c.tone});
        EXPECT_NEAR(responseAt(tamber.kernel.toneShelf, 0.0, fs), 1.0, 1e-5) << c.tone;
        EXPECT_NEAR(decibels(responseAt(tamber.kernel.toneShelf, fs / 2, fs)), c.highDb, 0.01) << c.tone;
    }
}

TEST(TamberOverdriveKernel, HarmonicsGrowWithCrunch)
{
    std::vector<double> ratios;
    for (const float crunch : {0.0f, 0.5f, 1.0f})
    {
        Tamber tamber({.crunch = crunch});
        // At an amplitude of 1e-3 the input gain of 0.7 to 10 reaches at most 0.01, well short of
        // the flat ends, so the harmonics come from the curve's bend near the origin.
        ratios.push_back(harmonicRatio(run(tamber.kernel, sine(440.0f, 1e-3f, 9600, fs)), 440.0f, fs, 4800));
    }
    EXPECT_TRUE(growsBy(ratios, 1.3)) << ratios[0] << ", " << ratios[1] << ", " << ratios[2];
}

TEST(TamberOverdriveKernel, InPlaceGivesTheOutputOfSeparateBuffers)
{
    Tamber separate({.crunch = 0.8f}), inPlace({.crunch = 0.8f});
    const auto x = sine(300.0f, 0.5f, 1000, fs);
    // 1000 is not a multiple of 333, so a short final block is covered as well.
    EXPECT_EQ(runInPlace(inPlace.kernel, x, 333), run(separate.kernel, x, 333));
}
