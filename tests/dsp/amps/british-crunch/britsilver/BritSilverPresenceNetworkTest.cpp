#include "dsp/amps/british-crunch/britsilver/BritSilverPresenceNetwork.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB;
using namespace QN::ZRB::FX::VN3;

namespace
{
// A level step of 1 dB in a band is about the smallest a listener picks out.
constexpr double toleranceDb = 1.0;

double gainDb(const ContinuousSystem<8>& s, double hz) { return 20.0 * std::log10(magnitude(s, hz)); }

struct Reference
{
    double presence; // engine value
    std::vector<std::pair<double, double>> gains; // Hz, dB
};

// The lead heads' two readings of the one network: the Silver's at seven frequencies, the 8000's at five
// (its knob at 0, 5 and 10 on the display).
const Reference references[] = {
    {0.0, {{30, -11.38}, {100, -2.83}, {400, -6.11}, {1000, -5.02}, {3000, -3.21}, {6000, -2.56}, {10000, -2.24}}},
    {0.3, {{30, -11.40}, {100, -2.88}, {400, -5.86}, {1000, -4.72}, {3000, -2.82}, {6000, -2.13}, {10000, -1.79}}},
    {0.5, {{30, -11.41}, {100, -3.00}, {400, -5.59}, {1000, -4.37}, {3000, -2.35}, {6000, -1.62}, {10000, -1.25}}},
    {1.0, {{30, -11.42}, {100, -3.94}, {400, -4.56}, {1000, -1.26}, {3000, 4.17}, {6000, 6.89}, {10000, 8.49}}},
    {0.0, {{100, -2.83}, {400, -6.11}, {1000, -5.02}, {3000, -3.21}, {10000, -2.24}}},
    {0.5, {{100, -3.00}, {400, -5.59}, {1000, -4.37}, {3000, -2.35}, {10000, -1.25}}},
    {1.0, {{100, -3.94}, {400, -4.56}, {1000, -1.26}, {3000, 4.17}, {10000, 8.49}}},
};

// Steady-state gain of the discrete filter for a sine at hz, in dB.
double discreteGainDb(TK::StateSpaceFilter8d& filter, double hz, float fs)
{
    const int settle = int(fs), measure = int(fs / 10);
    std::vector<float> x(size_t(settle + measure));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::sin(2.0 * std::numbers::pi * hz * double(i) / fs));
    filter.resetState();
    filter.process(x.data(), x.data(), int(x.size()));
    double peak = 0.0;
    for (int i = settle; i < settle + measure; ++i)
        peak = std::max(peak, double(std::abs(x[size_t(i)])));
    return 20.0 * std::log10(peak);
}
} // namespace

TEST(BritSilverPresenceNetwork, MatchesItsReferenceGains)
{
    for (const Reference& r : references)
    {
        const ContinuousSystem<8> s = BritSilverPresenceNetwork::continuous(r.presence);
        for (const auto& [hz, db] : r.gains)
            EXPECT_NEAR(gainDb(s, hz), db, toleranceDb) << "presence " << r.presence << " at " << hz << " Hz";
    }
}

TEST(BritSilverPresenceNetwork, BlocksDcAndStaysStableOverItsTravel)
{
    for (double presence = -0.5; presence <= 1.5; presence += 0.125)
    {
        const ContinuousSystem<8> s = BritSilverPresenceNetwork::continuous(presence);
        EXPECT_LT(magnitude(s, 0.01), 1e-3) << presence;
        for (const auto& pole : poles(s, 1e4))
            EXPECT_LT(pole.real(), 0.0) << "presence " << presence;
    }
}

TEST(BritSilverPresenceNetwork, PresenceLiftsTheTrebleOnly)
{
    const ContinuousSystem<8> low = BritSilverPresenceNetwork::continuous(0.0);
    const ContinuousSystem<8> high = BritSilverPresenceNetwork::continuous(1.0);
    EXPECT_GT(gainDb(high, 6000) - gainDb(low, 6000), 6.0);
    EXPECT_LT(std::abs(gainDb(high, 30) - gainDb(low, 30)), 0.5);
}

TEST(BritSilverPresenceNetwork, DesignDiscretisesTheNetworkAtTheRate)
{
    TK::StateSpaceFilter8d filter;
    filter.allocate();
    for (float fs : {44100.0f, 96000.0f})
        for (double presence : {0.0, 1.0})
        {
            BritSilverPresenceNetwork::design(filter, presence, fs);
            const ContinuousSystem<8> s = BritSilverPresenceNetwork::continuous(presence);
            // Below a tenth of the rate the bilinear rule moves the gain by well under 0.1 dB.
            for (double hz : {100.0, 1000.0, 3000.0})
                EXPECT_NEAR(discreteGainDb(filter, hz, fs), gainDb(s, hz), 0.1)
                    << fs << " Hz rate, presence " << presence << " at " << hz << " Hz";
        }
}
