#include "dsp/effects/circuit/WendoOverdriveKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

void start(WendoOverdriveKernel& k, float drive = 0.7f, float level = 0.7f, bool oversampled = false)
{
    prepareKernel(k, fs);
    k.setOversampling(oversampled);
    k.setLevel(level);
    k.setDrive(drive);
}
} // namespace

// The input network follows bias minus signal with its 0.47 ms time constant, and the rest loaded by
// reset stays silent.
TEST(WendoOverdriveKernel, InputNetworkAndRest)
{
    WendoOverdriveKernel k;
    start(k, 0.999f, 1.0f);
    EXPECT_DOUBLE_EQ(k.overdriveCircuit.a(0, 0), -2127.659574468085);
    EXPECT_DOUBLE_EQ(k.overdriveCircuit.b(0, 0), 2127.659574468085);
    EXPECT_DOUBLE_EQ(k.overdriveCircuit.b(0, 1), -2127.659574468085);
    EXPECT_EQ(k.overdriveCircuit.c(0, 0), 0.0);
    for (float v : run(k, std::vector<float>(9600, 0.0f)))
        ASSERT_LT(std::abs(v), 1e-9f);
}

TEST(WendoOverdriveKernel, DriveIsClampedBelowOne)
{
    WendoOverdriveKernel k;
    start(k);
    const struct
    {
        float in, stored;
    } cases[] = {{1.0f, 0.999f}, {5.0f, 0.999f}, {-0.2f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        k.setDrive(c.in);
        EXPECT_EQ(k.drive, c.stored) << c.in;
    }
}

// Harmonics grow with Drive, at the sample rate and at four times it.
TEST(WendoOverdriveKernel, HarmonicsGrowWithDrive)
{
    for (bool oversampled : {false, true})
    {
        double previous = 0.0;
        for (float drive : {0.0f, 0.1f, 0.3f, 0.7f, 0.999f})
        {
            WendoOverdriveKernel k;
            start(k, drive, 0.7f, oversampled);
            const auto y = run(k, sine(220.0f, 0.3f, 24000, fs));
            const double ratio = harmonicRatio(y, 220.0f, fs, 4800);
            EXPECT_GT(ratio, previous * 1.02) << drive << " " << oversampled;
            previous = ratio;
        }
        EXPECT_GT(previous, 0.2);
    }
}

// Level 0 gives an all-zero block; the output grows with Level.
TEST(WendoOverdriveKernel, LevelScalesTheOutput)
{
    double previous = -1.0;
    for (float level : {0.0f, 0.2f, 0.5f, 1.0f})
    {
        WendoOverdriveKernel k;
        start(k, 0.5f, level);
        const auto y = run(k, sine(440.0f, 0.2f, 9600, fs));
        if (level == 0.0f)
        {
            for (float v : y)
                ASSERT_EQ(v, 0.0f);
        }
        EXPECT_GT(rms(y, 2400), previous) << level;
        previous = rms(y, 2400);
    }
}

// The work buffer is sized for 4x with oversampling off, so switching it on reallocates nothing.
TEST(WendoOverdriveKernel, WorkBufferIsSizedForFourTimes)
{
    WendoOverdriveKernel k;
    start(k);
    EXPECT_EQ(k.oversampling, 0);
    EXPECT_EQ(k.oversampleBuffer.count, 4u * 256u);
    const float* buffer = k.oversampleBuffer.data.get();
    k.setOversampling(true);
    EXPECT_EQ(k.oversampleBuffer.data.get(), buffer);
    for (float v : run(k, sine(330.0f, 0.3f, 1024, fs)))
        ASSERT_TRUE(std::isfinite(v));
}

// Toggling oversampling between blocks rediscretises without touching the state; a block of one
// sample (four circuit steps) plays like any other length.
TEST(WendoOverdriveKernel, OversamplingToggleKeepsTheState)
{
    WendoOverdriveKernel k, whole;
    start(k, 0.7f, 0.7f, true);
    start(whole, 0.7f, 0.7f, true);
    const auto x = sine(330.0f, 0.3f, 300, fs);
    const auto a = run(k, x, 1), b = run(whole, x, 256);
    for (size_t t = 0; t < x.size(); ++t)
        ASSERT_NEAR(a[t], b[t], 1e-6f) << t;
    const double x3 = k.overdriveCircuit.x[3];
    const double kOversampled = k.overdriveCircuit.K[0];
    k.setOversampling(false);
    EXPECT_EQ(k.overdriveCircuit.x[3], x3);
    EXPECT_NE(k.overdriveCircuit.K[0], kOversampled);
    for (float v : run(k, x))
        ASSERT_TRUE(std::isfinite(v));
}
