#include "dsp/amps/american/calder65/Calder65OrielToneCircuit.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
struct Reference
{
    const char* name;
    Calder65OrielTonePots pots;
    double poles[7]; // magnitudes, rad/s, ascending
    double gainsDb[4];
    double direct;
    int loosePole; // the pole the fit meets only within 40 %
};

Calder65OrielTonePots normalChannel()
{
    Calder65OrielTonePots pots = calder65OrielTonePots(0.5f, 0.5f, 0.5f, 0.5f, true);
    pots.middle = 0.68;
    return pots;
}

const Reference references[] = {
    {"Vibrato channel at the defaults",
     calder65OrielTonePots(0.25f, 0.85f, 0.39f, 0.2f, false),
     {8.29, 35.88, 83.45, 93.24, 3231.6, 16452, 80786},
     {-41.99, -37.40, -29.97, -29.45},
     0.00027921,
     2},
    {"Vibrato channel at mid, bright",
     calder65OrielTonePots(0.5f, 0.5f, 0.5f, 0.5f, true),
     {34.17, 86.278, 86.278, 1800.7, 14579, 17700, 291990},
     {-25.94, -34.70, -24.85, -21.74},
     0.0020122,
     1},
    {"Normal channel",
     normalChannel(),
     {34.23, 81.00, 89.26, 1786, 14405, 17699, 276570},
     {-24.77, -30.47, -23.06, -20.24},
     0.0022616,
     1},
};
} // namespace

// The fitted circuit against its reference settings: gains within 0.25 dB, the direct term within 2 %,
// the poles within 6 % but for one of the low ones near 35-90 rad/s, which the circuit places up to 40 %
// low (its low corners cannot all be met at once).
TEST(Calder65OrielToneCircuit, MeetsTheReferencePolesAndGains)
{
    constexpr double hz[4] = {100, 1000, 3000, 10000};
    for (const Reference& r : references)
    {
        const ContinuousSystem<7> s = calder65OrielToneCircuit(r.pots);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(20.0 * std::log10(magnitude(s, hz[k])), r.gainsDb[k], 0.25) << r.name << " " << hz[k];
        EXPECT_NEAR(s.d, r.direct, 0.02 * r.direct) << r.name;
        const auto p = poles(s, 1000.0);
        for (int k = 0; k < 7; ++k)
        {
            EXPECT_LT(p[size_t(k)].real(), 0.0) << r.name << " " << k;
            EXPECT_NEAR(std::abs(p[size_t(k)]), r.poles[k], (k == r.loosePole ? 0.4 : 0.06) * r.poles[k])
                << r.name << " " << k;
        }
    }
}

// The knobs move their bands: Treble lifts 3 kHz and up, Bass lifts 100 Hz, Volume scales every band,
// Bright lifts the highs at a low Volume; DC never passes.
TEST(Calder65OrielToneCircuit, KnobsMoveTheirBands)
{
    const auto gain = [](const Calder65OrielTonePots& p, double hz)
    { return 20.0 * std::log10(magnitude(calder65OrielToneCircuit(p), hz)); };
    const struct
    {
        const char* name;
        Calder65OrielTonePots low, high;
        double hz, minimumLiftDb;
    } cases[] = {
        {"treble", calder65OrielTonePots(0.5f, 0.1f, 0.5f, 0.5f, false),
         calder65OrielTonePots(0.5f, 0.9f, 0.5f, 0.5f, false), 5000, 6},
        {"bass", calder65OrielTonePots(0.5f, 0.5f, 0.1f, 0.5f, false),
         calder65OrielTonePots(0.5f, 0.5f, 0.9f, 0.5f, false), 100, 6},
        {"volume", calder65OrielTonePots(0.2f, 0.5f, 0.5f, 0.5f, false),
         calder65OrielTonePots(0.8f, 0.5f, 0.5f, 0.5f, false), 1000, 10},
        {"bright", calder65OrielTonePots(0.2f, 0.5f, 0.5f, 0.5f, false),
         calder65OrielTonePots(0.2f, 0.5f, 0.5f, 0.5f, true), 8000, 6},
    };
    for (const auto& c : cases)
        EXPECT_GT(gain(c.high, c.hz) - gain(c.low, c.hz), c.minimumLiftDb) << c.name;
    EXPECT_LT(magnitude(calder65OrielToneCircuit(normalChannel()), 0.001), 1e-6);
}
