// The metal distortion: its clipping curve, its tone peaks and its drive shelf.
#include "dsp/effects/drive/BoltHM2Kernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

struct Settings
{
    float dist = 0.5f, colorLow = 0.5f, colorHigh = 0.5f, level = 0.5f;
};

// Each instance owns a kernel of its own, so filter state left by one run cannot reach another.
struct Bolt
{
    BoltHM2Kernel kernel;

    // The kernel is prepared at its rate before the knobs are set. A test names only the knobs it
    // moves, and the others stay at 0.5, where both colour filters are flat.
    Bolt(Settings s = {}, float rate = fs)
    {
        prepareKernel(kernel, rate);
        kernel.setDist(s.dist);
        kernel.setColorLow(s.colorLow);
        kernel.setColorHigh(s.colorHigh);
        kernel.setLevel(s.level);
    }
};
} // namespace

TEST(BoltHM2Kernel, TheCurveIsNearlyOddAndSoftNearZero)
{
    Bolt bolt;
    // The table has 201 entries 0.045 apart, with input 0 at entry 100, so it spans -4.5 to 4.5
    // and an input v lies at (v + 4.5) / 0.045.
    const float* table = bolt.kernel.curve.table.get();
    for (int k = 0; k <= 100; ++k)
        EXPECT_NEAR(table[100 - k], -table[100 + k], 1e-5f) << k;
    EXPECT_FLOAT_EQ(table[0], -0.501613796f);
    EXPECT_FLOAT_EQ(table[200], 0.501613796f);
    // The first step rises with a slope of only 0.065. Between entries 102 and 103, just above
    // input 0.09, the slope is already about 0.162, so the curve steepens away from 0 before it
    // saturates.
    EXPECT_NEAR((table[101] - table[100]) / 0.045f, 0.065f, 0.001f);
    EXPECT_FLOAT_EQ(bolt.kernel.curve.lookup(100.0f), 0.501613796f); // held flat beyond the ends
}

TEST(BoltHM2Kernel, SilenceGivesExactSilence)
{
    Bolt bolt({.dist = 1.0f, .colorLow = 0.9f, .colorHigh = 0.1f, .level = 1.0f});
    const auto y = run(bolt.kernel, std::vector<float>(2000, 0.0f));
    // The comparison with 0 has no tolerance. The curve's value at the bias is not 0, so it has to
    // cancel to the last bit for silence to stay silent.
    EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](float v) { return v == 0.0f; }));
}

TEST(BoltHM2Kernel, TheColorPeaksSpanTheirRangeAndAreFlatAtTheMiddle)
{
    struct Case
    {
        float position;
        double lowDb, highDb;
    };
    for (const Case c : {Case{0.0f, -20.83, -23.0}, Case{0.5f, 0.0, 0.0}, Case{1.0f, 20.83, 23.0}})
    {
        const float rate = 96000.0f; // the centres sit where the bilinear map barely moves them
        Bolt bolt({.colorLow = c.position, .colorHigh = c.position}, rate);
        EXPECT_NEAR(decibels(responseAt(bolt.kernel.colorLowFilter, 86.9, rate)), c.lowDb, 0.05)
            << c.position;
        EXPECT_NEAR(decibels(responseAt(bolt.kernel.colorHighFilter, 1100.0, rate)), c.highDb, 0.05)
            << c.position;
        // At the middle position a gain of 1 at the centre is not enough: the filter has to pass
        // the other frequencies unchanged too.
        if (c.position == 0.5f)
            for (const double hz : {20.0, 300.0, 5000.0, 15000.0})
            {
                EXPECT_NEAR(responseAt(bolt.kernel.colorLowFilter, hz, rate), 1.0, 1e-4) << hz;
                EXPECT_NEAR(responseAt(bolt.kernel.colorHighFilter, hz, rate), 1.0, 1e-4) << hz;
            }
    }
}

TEST(BoltHM2Kernel, DistCutsTheDriveAbove25HzByUpTo24Db)
{
    struct Case
    {
        float dist;
        double cutDb;
    };
    // The cut is 24 (dist - 1) dB, so 0.5 gives -12 dB, about a quarter of the amplitude. The gain
    // at 0 Hz stays 1 throughout, so dist changes the treble drive and leaves the bass alone.
    for (const Case c : {Case{0.0f, -24.0}, Case{0.5f, -12.0}, Case{1.0f, 0.0}})
    {
        Bolt bolt({.dist = c.dist});
        EXPECT_NEAR(responseAt(bolt.kernel.distShelf, 0.0, fs), 1.0, 1e-4) << c.dist;
        for (const double hz : {8000.0, 20000.0})
            EXPECT_NEAR(decibels(responseAt(bolt.kernel.distShelf, hz, fs)), c.cutDb, 0.1)
                << c.dist << " at " << hz;
    }
}

// At a small input: larger ones move from the curve's soft start into its saturation, where the odd
// harmonics of the two partly cancel.
TEST(BoltHM2Kernel, HarmonicsGrowWithDist)
{
    std::vector<double> ratios;
    for (const float dist : {0.0f, 0.5f, 1.0f})
    {
        Bolt bolt({.dist = dist});
        ratios.push_back(harmonicRatio(run(bolt.kernel, sine(220.0f, 2e-4f, 9600, fs)), 220.0f, fs, 4800));
    }
    EXPECT_TRUE(growsBy(ratios, 1.5)) << ratios[0] << ", " << ratios[1] << ", " << ratios[2];
}

TEST(BoltHM2Kernel, LargeInputsSaturateAtTheCurvesEndsLessItsValueAtTheBias)
{
    Bolt bolt({.level = 1.0f});
    // An amplitude of 100 drives the curve far past both ends, so the output swings between its
    // two held end values.
    const auto y = run(bolt.kernel, sine(1000.0f, 100.0f, 4800, fs));
    const float biasImage = bolt.kernel.curve.lookup(0.1f);
    // Input 0.1 lies at 4.6 / 0.045 = 102.22, so the lookup goes 0.22 of the way from entry 102 to
    // entry 103 and gives about 0.00892.
    EXPECT_NEAR(biasImage,
                0.00729446299f + (0.1f + 4.5f - 102 * 0.045f) / 0.045f * (0.0145963598f - 0.00729446299f),
                1e-6f);
    const float gain = std::pow(10.0f, -7.758622f / 20.0f); // the output trim
    // Subtracting the value at the bias lowers both extremes alike, so they are unequal: about
    // 0.2017 above and -0.2090 below. The first 2400 samples, 50 ms, are left out as settling
    // time.
    EXPECT_NEAR(*std::max_element(y.begin() + 2400, y.end()), gain * (0.501613796f - biasImage), 1e-5f);
    EXPECT_NEAR(*std::min_element(y.begin() + 2400, y.end()), gain * (-0.501613796f - biasImage), 1e-5f);
}

TEST(BoltHM2Kernel, InPlaceGivesTheOutputOfSeparateBuffers)
{
    Bolt separate({.dist = 0.8f, .level = 1.0f}), inPlace({.dist = 0.8f, .level = 1.0f});
    const auto x = sine(300.0f, 0.5f, 1000, fs);
    // Blocks of 333 split the 1000 samples into three full blocks and one of a single sample.
    EXPECT_EQ(runInPlace(inPlace.kernel, x, 333), run(separate.kernel, x, 333));
}

// Each block fills and drains the filters' pipeline, also blocks shorter than it: any split gives the
// samples of one long block, bit for bit.
TEST(BoltHM2Kernel, EveryBlockSizeGivesTheSamplesOfOneBlock)
{
    const Settings s{.dist = 0.9f, .colorLow = 0.2f, .colorHigh = 0.8f, .level = 1.0f};
    const auto x = sine(300.0f, 0.5f, 1200, fs);
    Bolt whole(s);
    const auto expected = run(whole.kernel, x, 1200);
    for (const int block : {1, 2, 3, 4, 5, 64})
    {
        // A fresh kernel for each size starts from the same state as the reference, which exact
        // equality requires.
        Bolt split(s);
        EXPECT_EQ(run(split.kernel, x, block), expected) << "blocks of " << block;
    }
}
