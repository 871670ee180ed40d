#include "dsp/amps/british-chime/hiamp/HiAmpPresenceNetwork.h"
#include "dsp/amps/british-chime/hiamp/HiAmpToneStack.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
double decibelsAt(const auto& system, double hz)
{
    return 20.0 * std::log10(magnitude(system, hz));
}

// The stack at the knob values a user sets: Bass on its log taper and clamped, Middle clamped.
ContinuousSystem<6> stackAt(double bass, double middle, double treble)
{
    return hiAmpToneStack(std::pow(std::clamp(bass, 0.001, 1.0), 3.3219281), std::clamp(middle, 0.001, 1.0),
                          treble);
}

constexpr std::array<double, 6> capacitances{47e-9, 47e-9, 1e-9, 1e-9, 220e-12, 90e-12};
} // namespace

// At the middle of every knob the stack's matrices are those of its circuit, entry for entry (to the
// six figures they are known to, of each row's largest entry).
TEST(HiAmpToneStack, MatchesItsCircuitAtTheMiddleOfTheKnobs)
{
    constexpr double a[6][6] = {{-649.253, 624.832, 67.2635, 196.559, 1.30784, -117.541},
                                {624.832, -759.17, -3.25607, -172.139, 40.5926, 153.53},
                                {3161.38, -153.035, -8286.15, -3161.38, -5424.27, -4658.88},
                                {9238.28, -8090.52, -3161.38, -29238.3, -61.4684, 5524.45},
                                {279.402, 8672.06, -24655.8, -279.402, -28752.6, -22160.3},
                                {-61382.8, 80176.6, -51765.4, 61382.8, -54169.7, -148776}};
    constexpr double b[6] = {-42.843, 137.594, 5277.81, 2013.62, 15704.3, 32971.6};
    const ContinuousSystem<6> s = stackAt(0.5, 0.5, 0.5);
    for (int r = 0; r < 6; ++r)
    {
        double largest = std::fabs(b[r]);
        for (double v : a[r])
            largest = std::max(largest, std::fabs(v));
        for (int c = 0; c < 6; ++c)
            EXPECT_NEAR(s.a[size_t(r)][size_t(c)], a[r][c], 1e-4 * largest) << r << "," << c;
        EXPECT_NEAR(s.b[size_t(r)], b[r], 1e-4 * largest) << r;
    }
    EXPECT_EQ(s.c, (std::array<double, 6>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(s.d, 0.0);
}

// A passive network: at any knob setting, also beyond the knobs' travel, C_i A_ij = C_j A_ji, and no
// signal passes at DC.
TEST(HiAmpToneStack, IsReciprocalAndBlocksDcAtEverySetting)
{
    constexpr double settings[][3] = {{0, 0, 0}, {1, 1, 1}, {0.2, 0.9, 0.1}, {0.8, 0.05, 0.95}, {0.5, 0.5, 1.2}};
    for (const auto& k : settings)
    {
        const ContinuousSystem<6> s = stackAt(k[0], k[1], k[2]);
        for (size_t i = 0; i < 6; ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_NEAR(capacitances[i] * s.a[i][j], capacitances[j] * s.a[j][i],
                            1e-9 * std::max(std::fabs(capacitances[i] * s.a[i][j]), 1e-12))
                    << k[0] << " " << k[1] << " " << k[2] << ": " << i << "," << j;
        EXPECT_LT(magnitude(s, 0.01), 1e-3) << k[0] << " " << k[1] << " " << k[2];
    }
}

// The stack's response at the knob settings it is known at, within 0.3 dB (the treble legs follow a
// fitted law; the other pots are the circuit's own).
TEST(HiAmpToneStack, MeetsItsKnownResponses)
{
    struct Row
    {
        double bass, middle, treble;
        double dB[8];
    };
    constexpr double hz[8] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
    constexpr Row rows[] = {
        {0.4296875, 0.5585937, 0.4578125, {-26.6, -26.7, -27.0, -24.9, -21.9, -18.8, -15.8, -15.3}},
        {0.5, 0.5, 0.5, {-23.5, -24.5, -27.0, -26.2, -22.5, -18.8, -15.5, -14.9}},
        {1, 0.5, 0.5, {-15.4, -20.2, -27.6, -27.5, -22.6, -18.8, -15.5, -14.9}},
        {0, 0.5, 0.5, {-41.9, -36.2, -30.7, -25.0, -21.7, -18.5, -15.4, -14.9}},
        {0.5, 1, 0.5, {-24.2, -25.1, -26.2, -23.0, -20.7, -18.6, -15.8, -15.0}},
        {0.5, 0, 0.5, {-22.6, -23.4, -26.2, -34.3, -27.8, -20.7, -15.8, -14.9}},
        {0.5, 0.5, 1, {-25.4, -26.5, -29.5, -28.4, -22.8, -17.6, -12.5, -10.7}},
        {0.5, 0.5, 0, {-21.0, -21.8, -23.9, -22.9, -20.6, -19.1, -19.2, -20.9}},
        {1, 1, 1, {-18.1, -23.6, -31.3, -25.8, -22.1, -18.0, -12.7, -10.8}},
        {0, 0, 0, {-47.7, -42.0, -36.5, -30.7, -28.0, -25.8, -23.4, -22.8}},
    };
    for (const Row& r : rows)
    {
        const ContinuousSystem<6> s = stackAt(r.bass, r.middle, r.treble);
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(decibelsAt(s, hz[i]), r.dB[i], 0.3)
                << r.bass << " " << r.middle << " " << r.treble << " at " << hz[i] << " Hz";
    }
}

// Bass at 0 plays as Bass 0.001, its taper's floor.
TEST(HiAmpToneStack, BassAtZeroIsItsTapersFloor)
{
    for (double hz : {50.0, 500.0, 5000.0})
        EXPECT_DOUBLE_EQ(magnitude(stackAt(0.0, 0.5, 0.5), hz), magnitude(stackAt(0.001, 0.5, 0.5), hz));
}

// The presence network's response at its known settings, within 1 dB (a fitted law), and its treble
// control: 0 and 1 some 20 dB apart at 20 kHz, less than 1 dB apart below 200 Hz; no DC passes.
TEST(HiAmpPresenceNetwork, MeetsItsKnownResponsesAndWorksTheHighs)
{
    struct Row
    {
        double presence;
        double dB[10];
    };
    constexpr double hz[10] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    constexpr Row rows[] = {
        {0, {38.5, 41.0, 41.5, 41.6, 41.6, 41.4, 40.7, 37.6, 33.1, 27.5}},
        {0.25, {38.5, 41.0, 41.6, 41.7, 41.6, 41.0, 39.7, 37.8, 37.2, 37.0}},
        {0.5, {38.5, 41.0, 41.8, 42.0, 41.9, 41.3, 40.2, 39.2, 38.9, 38.9}},
        {0.75, {38.4, 40.9, 41.6, 42.3, 42.9, 42.6, 41.8, 41.1, 40.9, 40.9}},
        {1, {38.4, 40.9, 41.4, 41.8, 43.1, 44.8, 46.3, 47.2, 47.4, 47.4}},
    };
    for (const Row& r : rows)
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(decibelsAt(hiAmpPresenceNetwork(r.presence), hz[i]), r.dB[i], 1.0)
                << r.presence << " at " << hz[i] << " Hz";
    const auto low = hiAmpPresenceNetwork(0.0), high = hiAmpPresenceNetwork(1.0);
    EXPECT_NEAR(decibelsAt(high, 20000.0) - decibelsAt(low, 20000.0), 20.0, 1.0);
    for (double f : {20.0, 50.0, 100.0, 200.0})
        EXPECT_LT(std::fabs(decibelsAt(high, f) - decibelsAt(low, f)), 1.0) << f;
    for (const auto& network : {low, high})
        EXPECT_LT(magnitude(network, 0.01), 1e-3 * magnitude(network, 1000.0));
}
