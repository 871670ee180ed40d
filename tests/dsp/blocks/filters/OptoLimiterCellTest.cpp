/*
 * Drives a light-controlled gain cell through its static light-to-resistance curve, its mode after
 * init, and mode 1 under silence and under a loud burst. Each test builds its own cell, calling
 * init first and setting the sample rate before any audio. Resistance and light carry over between
 * process calls, so later checks depend on the blocks run before them.
 */
#include "dsp/blocks/filters/OptoLimiterCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using QN::ZRB::TK::OptoLimiterCell;

TEST(OptoLimiterCell, CellResistanceFollowsTheLogLogCurve)
{
    OptoLimiterCell cell;
    cell.init();
    struct Case
    {
        // Zero tolerance marks the flat ends: 0.04 and 0.05 both give exactly 100 ohms, 1e-5 and
        // 5e-5 exactly 1 megohm.
        float light, ohms, tolerance;
    } cases[] = {{1e-3f, 1000.0f, 0.5f}, {0.05f, 100.0f, 0.0f},  {0.04f, 100.0f, 0.0f},
                 {1e-5f, 1.0e6f, 0.0f},  {5e-5f, 1.0e6f, 0.0f},  {1e-4f, 1.0e5f, 50.0f},
                 {0.01f, 200.0f, 0.1f},  {2e-4f, 7000.0f, 5.0f}, {5.1e-5f, 1.0e6f * 0.937f, 2000.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.ohms, cell.cellResistance(c.light), c.tolerance) << c.light;
    // From 5e-5 to 1e-4 the resistance falls tenfold as the light doubles, a log-log slope of
    // -1/log10(2) = -3.321928. At 7.5e-5 the exponent is 5 + 0.415, about 260 kilohms.
    const float expected = std::pow(10.0f, 5.0f - 3.321928f * (std::log10(7.5e-5f) + 4.0f));
    EXPECT_NEAR(expected, cell.cellResistance(7.5e-5f), 1.0f);
    EXPECT_NEAR(260000.0f, expected, 2000.0f);
}

TEST(OptoLimiterCell, FixedModeSettlesAtAnInvertingGainOf22)
{
    OptoLimiterCell cell;
    cell.init();
    cell.setSampleRate(48000.0f);
    std::vector<float> x(48000, 1.0f), y(48000);
    cell.process(x.data(), y.data(), int(x.size()));
    // The 10 Hz single-precision smoothing low-pass has a DC gain within a few percent of 1.
    EXPECT_NEAR(-2.2f, y.back(), 0.1f);
    EXPECT_GT(y.front(), -0.01f); // glides from rest through the smoothing low-pass
    // A full second at 1.0 leaves the cell dark, so the gain here does not depend on the light.
    EXPECT_EQ(OptoLimiterCell::darkResistance, cell.resistance());
    EXPECT_EQ(0.0f, cell.lightLevel());
}

TEST(OptoLimiterCell, SilenceKeepsTheCellDark)
{
    OptoLimiterCell cell;
    cell.init();
    cell.setSampleRate(48000.0f);
    cell.setMode(1);
    std::vector<float> x(48000, 0.0f), y(48000);
    cell.process(x.data(), y.data(), int(x.size()));
    EXPECT_EQ(OptoLimiterCell::darkResistance, cell.resistance());
    // The stage gain settles at (1 MΩ ∥ 33 kΩ)/15 kΩ: a tiny input comes out inverted by that gain.
    const float e = 1.0e6f * 33000.0f / 1033000.0f / 15000.0f;
    EXPECT_NEAR(2.1297f, e, 1e-4f);
    EXPECT_NEAR(-e * 1e-4f, cell.processSample(1e-4f), 0.1f * e * 1e-4f);
}

TEST(OptoLimiterCell, BurstPullsTheResistanceDownAndItRecoversSlowly)
{
    const float fs = 48000.0f;
    OptoLimiterCell cell;
    cell.init();
    cell.setSampleRate(fs);
    cell.setMode(1);
    cell.setGain(6.0f);
    std::vector<float> burst(96), y(96);
    // The sign flips on each sample, keeping the magnitude at 1 throughout.
    for (size_t i = 0; i < burst.size(); ++i)
        burst[i] = i % 2 ? 1.0f : -1.0f;
    cell.process(burst.data(), y.data(), int(burst.size())); // 2 ms
    const float pulled = cell.resistance();
    EXPECT_LT(pulled, 0.05f * OptoLimiterCell::darkResistance);
    EXPECT_GT(cell.lightLevel(), 0.0f);

    const size_t second = 48000;
    std::vector<float> quiet(second, 0.0f), out(second);
    cell.process(quiet.data(), out.data(), int(quiet.size()));
    EXPECT_GT(cell.resistance(), pulled);
    EXPECT_LT(cell.resistance(), 0.9f * OptoLimiterCell::darkResistance); // seconds, not milliseconds

    const float lastLight = cell.lightLevel();
    // A block of zero samples must not advance the decay.
    cell.process(quiet.data(), out.data(), 0);
    EXPECT_EQ(lastLight, cell.lightLevel());

    // Reset darkens the cell but keeps it built; only release ends that.
    cell.reset();
    EXPECT_EQ(OptoLimiterCell::darkResistance, cell.resistance());
    EXPECT_TRUE(cell.isBuilt());
    cell.release();
    EXPECT_FALSE(cell.isBuilt());
}
