// The contour wah: its peak follows the pedal, auto off fades to dry after the pedal rests at heel and
// back when it moves, and the contour stage clips asymmetrically.
#include "dsp/effects/filter/MorlandContourWahKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr float fs = 48000.0f;

MorlandContourWahKernel makeKernel(int block = 64)
{
    MorlandContourWahKernel kernel;
    EffectTest::bringUp(kernel, fs, block);
    return kernel;
}

double wahPeak(const MorlandContourWahKernel& kernel)
{
    double best = 0.0, at = 0.0;
    for (double hz = 100.0; hz < 8000.0; hz *= std::pow(2.0, 1.0 / 200.0))
        if (const double r = EffectTest::responseAt(kernel.wah(), hz, fs); r > best) best = r, at = hz;
    return at;
}
} // namespace

TEST(MorlandContourWahKernel, ThePeakRisesWithThePedalFromAbout340HzToAbout1800Hz)
{
    auto kernel = makeKernel();
    std::vector<double> peaks;
    for (const float pedal : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
    {
        kernel.setPedal(pedal);
        peaks.push_back(wahPeak(kernel));
    }
    EXPECT_TRUE(EffectTest::risesBy(peaks, 1.1));
    EXPECT_NEAR(peaks.front(), 344.0, 10.0);
    EXPECT_NEAR(peaks.back(), 1798.0, 40.0);
    EXPECT_DOUBLE_EQ(MorlandContourWahKernel::pedalResistance(0.0f), 401000.0);
    EXPECT_DOUBLE_EQ(MorlandContourWahKernel::pedalResistance(1.0f), 1000.0);
}

TEST(MorlandContourWahKernel, AutoOffFadesToDryAfterTheDelayAndBackWhenThePedalMoves)
{
    constexpr int block = 64;
    auto kernel = makeKernel(block);
    kernel.setDelayTime(0.01f); // 480 samples
    EXPECT_EQ(kernel.autoOffDelaySamples(), 480);
    kernel.setPedal(0.5f);
    kernel.setAutoOff(1.0f);
    const auto x = EffectTest::sine(700.0f, 0.1f, block, fs);
    std::vector<float> y(block);
    kernel.process(x.data(), y.data(), block); // the pedal moved: the wah fades in
    EXPECT_EQ(y[0], x[0]);
    kernel.setPedal(0.0f);
    int blocks = 0;
    for (; blocks < 20; ++blocks)
    {
        kernel.process(x.data(), y.data(), block);
        if (y.back() == x.back()) break;
    }
    // The eighth block brings the rest to 512 samples, past the delay: it fades from wet to dry.
    EXPECT_EQ(blocks, 7);
    EXPECT_NE(y[0], x[0]);
    EXPECT_EQ(std::vector<float>(y.begin() + MorlandContourWahKernel::fadeLength, y.end()),
              std::vector<float>(x.begin() + MorlandContourWahKernel::fadeLength, x.end()));
    kernel.process(x.data(), y.data(), block);
    EXPECT_EQ(y, x) << "later blocks are dry";
    kernel.setPedal(0.3f);
    kernel.process(x.data(), y.data(), block);
    EXPECT_EQ(y[0], x[0]);
    EXPECT_NE(y[30], x[30]) << "the wah is back after 25 samples";

    // In place, the fades mix with the dry input too.
    std::vector<float> inPlace = x;
    kernel.setAutoOff(0.0f);
    kernel.setAutoOff(1.0f);
    kernel.process(inPlace.data(), inPlace.data(), block);
    EXPECT_EQ(inPlace[0], x[0]);
}

TEST(MorlandContourWahKernel, TurningAutoOnWithThePedalAtHeelMakesTheNextBlockDry)
{
    auto kernel = makeKernel();
    kernel.setPedal(0.0f);
    kernel.setAutoOff(1.0f);
    const auto x = EffectTest::sine(700.0f, 0.1f, 64, fs);
    EXPECT_EQ(EffectTest::run(kernel, x), x);
}

TEST(MorlandContourWahKernel, TheContourStageClipsAtItsAsymmetricLimits)
{
    auto kernel = makeKernel(4096);
    kernel.setContourOn(1.0f);
    kernel.setContourLevel(1.0f);
    const auto loud = EffectTest::sine(700.0f, 50.0f, 4096, fs);
    const auto y = EffectTest::run(kernel, loud, 4096);
    // The clip's output passes a 6.78 Hz high-pass and the x10 output gain: its peak stays near 49.
    EXPECT_LT(EffectTest::peak(y, 2048), 10.0f * 4.91f * 1.05f);
    EXPECT_GT(EffectTest::peak(y, 2048), 10.0f * 4.09f * 0.95f);
}
