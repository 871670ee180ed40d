#include "dsp/amps/british-crunch/pushpull/RedPigNetworks.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
double db(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// The volume network's continuous system from one of its two inputs.
ContinuousSystem<5> fromInput(float gainBright, float gainNormal, int input)
{
    QN::ZRB::TK::StateSpaceFilter5dTwoInput network;
    network.allocate();
    writeRedPigVolumeNetwork(network, gainBright, gainNormal);
    ContinuousSystem<5> s;
    for (int r = 0; r < 5; ++r)
    {
        for (int c = 0; c < 5; ++c)
            s.a[size_t(r)][size_t(c)] = network.a(r, c);
        s.b[size_t(r)] = network.b(r, input);
        s.c[size_t(r)] = network.c(r);
    }
    s.d = network.d(input);
    return s;
}
} // namespace

// The printed gains, one decimal: within half a unit of the last digit and a little rounding.
TEST(RedPigNetworks, TheVolumeNetworkMeetsItsCheckValues)
{
    struct Row
    {
        float gainBright, gainNormal;
        double normal[4], bright[4]; // dB at 100 Hz, 1 kHz, 3 kHz, 10 kHz; NAN: silent
    };
    const Row rows[] = {
        {0.4f, 0.5f, {-15.1, -18.6, -26.1, -34.0}, {-27.0, -10.9, -8.9, -8.8}},
        {0.5f, 0.5f, {-14.4, -18.1, -25.5, -32.6}, {-21.5, -7.5, -6.3, -6.3}},
        {1.0f, 1.0f, {-4.2, -8.1, -14.0, -19.6}, {-11.1, -5.1, -3.7, -3.8}},
        {1.0f, 0.0f, {NAN, NAN, NAN, NAN}, {-6.4, -3.2, -2.9, -3.4}},
        {0.0f, 1.0f, {-7.1, -9.7, -16.4, -26.4}, {-100.0, -100.0, -100.0, -100.0}},
    };
    const double hz[4] = {100.0, 1000.0, 3000.0, 10000.0};
    for (const Row& row : rows)
    {
        const auto normal = fromInput(row.gainBright, row.gainNormal, 0);
        const auto bright = fromInput(row.gainBright, row.gainNormal, 1);
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE(testing::Message() << row.gainBright << ", " << row.gainNormal << " at " << hz[k]);
            if (std::isnan(row.normal[k]))
                EXPECT_EQ(magnitude(normal, hz[k]), 0.0);
            else
                EXPECT_NEAR(db(magnitude(normal, hz[k])), row.normal[k], 0.06);
            if (row.bright[k] <= -100.0)
                EXPECT_LT(db(magnitude(bright, hz[k])), -95.0); // "about -100 dB and below"
            else
                EXPECT_NEAR(db(magnitude(bright, hz[k])), row.bright[k], 0.06);
        }
    }
}

// The tone stack's circuit is fitted to its printed gains; the fit's worst entry is below 0.9 dB, under
// the one decibel by which a listener tells two broadband levels apart.
TEST(RedPigNetworks, TheToneStackMeetsItsCheckValues)
{
    struct Row
    {
        double bass, mid, treble;
        double gains[5]; // dB at 100, 400 Hz, 1, 3, 10 kHz
    };
    const Row rows[] = {
        {0.5, 0.5, 0.5, {-4.2, -8.0, -8.1, -5.1, -4.4}},   {0.0, 0.0, 0.0, {-12.9, -11.6, -14.4, -21.4, -31.3}},
        {1.0, 1.0, 1.0, {-4.0, -7.8, -4.7, -1.0, -0.2}},   {1.0, 0.0, 0.0, {-1.5, -6.5, -12.8, -21.1, -31.3}},
        {0.0, 1.0, 0.0, {-8.9, -7.5, -7.2, -7.0, -6.9}},   {0.0, 0.0, 1.0, {-13.1, -11.2, -7.0, -1.5, -0.3}},
    };
    const double hz[5] = {100.0, 400.0, 1000.0, 3000.0, 10000.0};
    for (const Row& row : rows)
    {
        const double b = std::pow(std::max(row.bass, 0.01), 3.0);
        const auto stack = redPigToneStack(b, row.mid, row.treble);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(db(magnitude(stack, hz[k])), row.gains[k], 1.0)
                << row.bass << " " << row.mid << " " << row.treble << " at " << hz[k];
    }
}

// The presence network is fitted to its printed gains (two decimals): within 0.1 dB.
TEST(RedPigNetworks, ThePresenceNetworkMeetsItsCheckValues)
{
    struct Row
    {
        double presence;
        double gains[7]; // dB at 30, 100, 400 Hz, 1, 3, 6, 10 kHz
    };
    const Row rows[] = {
        {0.001, {-7.37, 0.02, -2.96, -1.86, 0.07, 0.77, 1.11}},
        {0.5, {-7.42, -0.14, -2.50, -0.48, 3.24, 4.70, 5.43}},
        {1.0, {-7.56, -0.47, -0.68, 2.52, 8.50, 11.94, 14.23}},
    };
    const double hz[7] = {30.0, 100.0, 400.0, 1000.0, 3000.0, 6000.0, 10000.0};
    for (const Row& row : rows)
    {
        const auto network = redPigPresenceNetwork(row.presence);
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR(db(magnitude(network, hz[k])), row.gains[k], 0.1) << row.presence << " at " << hz[k];
    }
}
