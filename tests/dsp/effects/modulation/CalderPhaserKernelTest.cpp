// The triangle-swept feedback phaser: its table, its swept rows, its update grid, its notches and its meter.
#include "dsp/effects/modulation/CalderPhaserKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

std::unique_ptr<CalderPhaserKernel> makeKernel(float intensity, float range, float speed)
{
    auto kernel = std::make_unique<CalderPhaserKernel>();
    prepareKernel(*kernel, fs);
    kernel->setIntensity(intensity);
    kernel->setFreqRange(range);
    kernel->setSpeed(speed);
    kernel->reset();
    return kernel;
}

// The row whose coefficient the stages hold.
int rowHeld(const CalderPhaserKernel& kernel)
{
    for (int row = 0; row < CalderPhaserKernel::rowCount; ++row)
        if (kernel.coefficientTable.rows[size_t(row)].b[0] == kernel.stages[0].b[0]) return row;
    return -1;
}
} // namespace

TEST(CalderPhaserKernel, TheTableRunsFromItsLowestToItsHighestCorner)
{
    auto kernel = makeKernel(0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(allpassCorner(kernel->coefficientTable.rows[0].b[0], fs), 329.7, 0.1);
    EXPECT_NEAR(allpassCorner(kernel->coefficientTable.rows[99].b[0], fs), 2048.3, 0.1);
    for (const auto& row : kernel->coefficientTable.rows)
    {
        EXPECT_EQ(row.b[1], 1.0f);
        EXPECT_EQ(row.a[0], row.b[0]);
    }
}

TEST(CalderPhaserKernel, FreqRangePlacesTheSweptRows)
{
    struct Case
    {
        float range;
        int lowest, highest;
    };
    for (const Case c : {Case{0.0f, 0, 84}, Case{1.0f, 84, 99}, Case{0.15f, 31, 94}})
    {
        // A whole cycle at 0.72 Hz (1040 updates) visits every row of the sweep.
        auto kernel = makeKernel(0.0f, c.range, 0.5f);
        int lowest = 1000, highest = -1;
        std::vector<float> block(CalderPhaserKernel::updatePeriod, 0.1f);
        for (int update = 0; update < 1100; ++update)
        {
            kernel->process(block.data(), block.data(), int(block.size()));
            lowest = std::min(lowest, rowHeld(*kernel));
            highest = std::max(highest, rowHeld(*kernel));
        }
        EXPECT_EQ(kernel->rowOf(0.0f), c.lowest) << "range " << c.range;
        EXPECT_EQ(kernel->rowOf(1.0f), c.highest) << "range " << c.range;
        // The updates sample the triangle, so its very top may fall between two of them.
        EXPECT_EQ(lowest, c.lowest) << "range " << c.range;
        EXPECT_GE(highest, c.highest - 1) << "range " << c.range;
        EXPECT_LE(highest, c.highest) << "range " << c.range;
    }
}

TEST(CalderPhaserKernel, TheStagesAndTheMeterChangeOnlyEverySixtyFourSamples)
{
    auto kernel = makeKernel(0.5f, 0.0f, 1.0f); // 20 Hz
    float x = 0.2f, y = 0.0f;
    for (int i = 1; i < CalderPhaserKernel::updatePeriod; ++i)
    {
        kernel->process(&x, &y, 1);
        ASSERT_EQ(kernel->runtimeValue(), 0.0f) << "sample " << i;
        ASSERT_EQ(rowHeld(*kernel), 0);
    }
    kernel->process(&x, &y, 1);
    // The 64th sample reads the triangle at phase 63 x 20/48000.
    EXPECT_NEAR(kernel->runtimeValue(), 2.0f * 63.0f * 20.0f / fs, 1e-6f);
    EXPECT_EQ(rowHeld(*kernel), int(99.0f * 0.85f * kernel->runtimeValue()));
}

TEST(CalderPhaserKernel, WithoutFeedbackItNotchesWhereTheStagesTurnHalfAWayRound)
{
    // At the sweep's start (row 0, 329.7 Hz) four stages turn a tone by -pi at tan(pi/8) x 329.7 Hz and by
    // -3 pi at tan(3 pi/8) x 329.7 Hz, where it cancels against the dry path; the slow LFO stays on row 0
    // for the first 2800 samples.
    auto kernel = makeKernel(0.0f, 0.0f, 0.0f);
    const auto level = [&](float hz)
    {
        kernel->reset();
        return amplitudeAt(run(*kernel, sine(hz, 0.5f, 2800, fs)), hz, fs, 400);
    };
    const double open = level(329.7f);
    EXPECT_NEAR(open, 0.944 * 2.0 * 0.5, 0.01); // the stages turn it by -pi/2 x 4, back into phase
    EXPECT_LT(level(136.6f), 0.03 * open);
    EXPECT_LT(level(795.9f), 0.03 * open);
}

TEST(CalderPhaserKernel, AResetForgetsWhatWasPlayed)
{
    EXPECT_TRUE(resetForgetsWhatWasPlayed([] { return makeKernel(1.0f, 0.5f, 0.7f); },
                                          [](CalderPhaserKernel& k, const std::vector<float>& x)
                                          { return run(k, x); },
                                          sine(500.0f, 0.5f, 4800, fs)));
}
