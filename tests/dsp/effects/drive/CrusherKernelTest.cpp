// The crusher clips, rounds to its grid, keeps every k-th sample and smooths with a resonant low-pass.
#include "dsp/effects/drive/CrusherKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// A crusher at unity gains with the given corner and decimation.
void setCrusher(CrusherKernel& kernel, float cutoff = 1000.0f, float decimation = 1.0f)
{
    kernel.prepare();
    kernel.setSampleRate(fs);
    kernel.setMaxBlockSize(256);
    kernel.setCutoff(cutoff);
    kernel.setDecimation(decimation);
    kernel.setGainDb(0.0f);
    kernel.setOutputDb(0.0f);
    kernel.reset();
}

// Samples on the quantisation grid, within [-1, 1], so that the crusher keeps them as they are.
std::vector<float> onGrid(int frames)
{
    auto x = sine(700.0f, 0.5f, frames, fs);
    for (float& v : x)
        v = CrusherKernel::step * std::round(v / CrusherKernel::step);
    return x;
}
} // namespace

TEST(CrusherKernel, ConstantInputsSettleOnTheClippedAndRoundedValue)
{
    const float step = CrusherKernel::step;
    struct Case
    {
        float input, gainDb, outputDb, expected;
    };
    for (const Case c : {Case{0.45f * step, 0, 0, 0.0f}, Case{0.6f * step, 0, 0, step},
                         Case{1.49f * step, 0, 0, step}, Case{-2.51f * step, 0, 0, -3 * step},
                         Case{0.3f, 20, 0, 1.0f}, Case{-0.3f, 20, -6, -0.5011872f}, Case{0.02f, 20, 0, 0.2f}})
    {
        CrusherKernel kernel;
        setCrusher(kernel);
        kernel.setGainDb(c.gainDb);
        kernel.setOutputDb(c.outputDb);
        const auto y = run(kernel, std::vector<float>(4800, c.input));
        EXPECT_NEAR(y.back(), c.expected, 1e-4f * std::fabs(c.expected) + 1e-9f) << c.input;
    }
}

TEST(CrusherKernel, TheLowpassPeaksByTheSquareOfItsQAtTheCornerAndFallsSteeplyAbove)
{
    CrusherKernel kernel;
    setCrusher(kernel, 1000.0f);
    const auto corner = run(kernel, sine(1000.0f, 0.1f, 9600, fs));
    EXPECT_NEAR(amplitudeAt(corner, 1000.0f, fs, 4800) / 0.1,
                double(CrusherKernel::resonance) * CrusherKernel::resonance, 0.02);
    kernel.reset();
    const auto above = run(kernel, sine(8000.0f, 0.1f, 9600, fs));
    EXPECT_LT(decibels(amplitudeAt(above, 8000.0f, fs, 4800) / 0.1), -60.0);
}

// With decimation k the crusher plays what it plays at decimation 1 for a signal whose samples
// other than the k-th, 2k-th, ... are zero.
TEST(CrusherKernel, DecimationKeepsEveryKthSampleCountedFromAResetOrAChangeOfK)
{
    const auto x = onGrid(1024);
    for (const float k : {2.0f, 4.0f, 16.0f})
    {
        std::vector<float> thinned(x.size(), 0.0f);
        for (size_t i = size_t(k) - 1; i < x.size(); i += size_t(k))
            thinned[i] = x[i];
        CrusherKernel full, decimated;
        setCrusher(full);
        setCrusher(decimated, 1000.0f, k);
        EXPECT_EQ(run(decimated, x, 17), run(full, thinned)) << k;
    }

    // Two samples in, another knob leaves the count alone, a new k restarts it.
    CrusherKernel moved, restarted, reference;
    for (CrusherKernel* kernel : {&moved, &restarted, &reference})
        setCrusher(*kernel, 1000.0f, 4.0f);
    std::vector<float> head(2, 0.25f), tail(8, 0.25f), out(8);
    moved.process(head.data(), out.data(), 2);
    moved.setCutoff(1000.0f);
    moved.setOutputDb(0.0f);
    moved.process(tail.data(), out.data(), 8);
    std::vector<float> fromStart(10, 0.25f), expected(10);
    reference.process(fromStart.data(), expected.data(), 10);
    EXPECT_EQ(out, std::vector<float>(expected.begin() + 2, expected.end()));

    restarted.process(head.data(), out.data(), 2);
    restarted.setDecimation(4.0f);
    restarted.process(tail.data(), out.data(), 8);
    EXPECT_EQ(out[0], 0.0f); // the count starts again at 1: the fourth sample after the change is kept
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_NE(out[3], 0.0f);
}

TEST(CrusherKernel, ADecimationBelowOneKeepsEverySample)
{
    const auto x = onGrid(256);
    CrusherKernel zero, one;
    setCrusher(zero, 1000.0f, 0.0f);
    setCrusher(one, 1000.0f, 1.0f);
    EXPECT_EQ(run(zero, x), run(one, x));
}
