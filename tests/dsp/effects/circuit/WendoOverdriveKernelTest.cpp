#include "dsp/effects/circuit/WendoOverdriveKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

// The circuit's common denominator in Drive c and Level d: a Level factor times (1 - c) (1 + 0.0021277 c).
double denominator(double c, double d)
{
    return 1.0 + 0.01 * d - 0.006802721083807719 * d * d - 0.9978722961424785 * c -
           0.0021277016498262775 * c * c - 0.009978722961424784 * c * d -
           0.000021277016498262774 * c * c * d + 0.006788246907916059 * c * d * d +
           0.000014474160873325685 * c * c * d * d;
}

// Every continuous entry of the circuit at (c, d), in block order.
std::vector<double> entries(double c, double d)
{
    WendoOverdriveKernel::Circuit m;
    m.allocate();
    WendoOverdriveKernel::writeSystem(m, c, d);
    return continuousEntries(m);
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

// Every entry but the input network's, times the common denominator, is a polynomial of at most second
// degree in Drive and in Level: fitted on a 3 x 3 grid, it holds far off the grid. The denominator is the
// least common one: the numerators do not vanish at the roots of its three factors.
TEST(WendoOverdriveKernel, EntriesShareTheCommonDenominator)
{
    const std::array<double, 3> cs = {-300.0, -50.0, 0.5}, ds = {0.0, 0.5, 1.0};
    std::array<std::array<std::vector<double>, 3>, 3> grid;
    for (size_t a = 0; a < 3; ++a)
        for (size_t b = 0; b < 3; ++b)
        {
            grid[a][b] = entries(cs[a], ds[b]);
            for (double& e : grid[a][b])
                e *= denominator(cs[a], ds[b]);
        }
    const size_t count = grid[0][0].size();
    const auto fitted = [&](size_t entry, double c, double d)
    {
        std::array<double, 3> alongC;
        for (size_t a = 0; a < 3; ++a)
            alongC[a] = quadraticAt(ds, {grid[a][0][entry], grid[a][1][entry], grid[a][2][entry]}, d);
        return quadraticAt(cs, alongC, c);
    };
    for (double c : {-450.0, -150.0, 0.0, 0.2, 0.9, 0.999})
        for (double d : {0.1, 0.7, 1.0, 3.0})
        {
            const auto e = entries(c, d);
            for (size_t j = 0; j < count; ++j)
            {
                const double n = e[j] * denominator(c, d), fit = fitted(j, c, d);
                ASSERT_NEAR(n, fit, 1e-8 * std::max(1.0, std::abs(fit))) << j << " at " << c << ", " << d;
            }
        }
    // A(1,0) has the pole of the Drive pot's rheostat leg, A(1,1) that of its return leg, A(2,2) the
    // Level network's.
    const double returnRoot = -469.99070470178;
    const double levelRoot =
        (0.01 + std::sqrt(0.0001 + 4.0 * 0.006802721083807719)) / (2.0 * 0.006802721083807719);
    EXPECT_GT(std::abs(fitted(4, 1.0, 0.5)), 1e-3 * std::abs(fitted(4, 0.0, 0.5)));
    EXPECT_GT(std::abs(fitted(5, returnRoot, 0.5)), 1e-3 * std::abs(fitted(5, 0.0, 0.5)));
    EXPECT_GT(std::abs(fitted(10, 0.5, levelRoot)), 1e-3 * std::abs(fitted(10, 0.5, 0.0)));
    EXPECT_NEAR(denominator(0.3, levelRoot), 0.0, 1e-12);
    EXPECT_NEAR(denominator(returnRoot, 0.3), 0.0, 1e-9);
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
