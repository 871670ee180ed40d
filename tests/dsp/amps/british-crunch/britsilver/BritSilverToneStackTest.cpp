#include "dsp/amps/british-crunch/britsilver/BritSilverToneStack.h"

#include "tests/dsp/amps/british-crunch/britsilver/LeadToneStackAt.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr std::array<double, 5> frequencies{100.0, 400.0, 1000.0, 3000.0, 10000.0};

// Knobs as engine values and the stack's gain in dB at the five frequencies.
struct Reading
{
    float bass, mid, treble, master;
    std::array<double, 5> db;
};

const Reading silverReadings[] = {
    {0.5f, 0.6f, 0.55f, 0.7f, {-29.4, -32.0, -32.2, -29.8, -28.2}},
    {0.5f, 0.5f, 0.5f, 0.5f, {-37.2, -40.4, -42.9, -39.3, -36.8}},
    {0.5f, 0.5f, 0.5f, 1.0f, {-19.4, -22.3, -24.7, -21.0, -18.5}},
    {0.0f, 0.0f, 0.0f, 0.7f, {-34.0, -32.0, -36.9, -46.7, -57.0}},
    {1.0f, 1.0f, 1.0f, 0.7f, {-19.7, -24.0, -24.1, -23.3, -24.4}},
    {1.0f, 0.0f, 0.0f, 0.7f, {-16.8, -25.6, -33.2, -43.7, -55.0}},
    {0.0f, 1.0f, 0.0f, 0.7f, {-34.8, -29.4, -28.8, -32.4, -40.2}},
    {0.0f, 0.0f, 1.0f, 0.7f, {-35.9, -38.0, -36.5, -28.6, -23.8}},
};

const Reading jcmReadings[] = {
    {0.63f, 0.32f, 0.76f, 0.65f, {-20.3, -25.5, -23.8, -21.3, -19.7}},
    {0.5f, 0.5f, 0.5f, 0.5f, {-22.9, -24.9, -24.6, -25.4, -26.2}},
    {0.5f, 0.5f, 0.5f, 1.0f, {-16.2, -18.1, -17.6, -18.3, -19.1}},
    {0.0f, 0.0f, 0.0f, 0.65f, {-28.5, -26.5, -31.4, -41.1, -51.5}},
    {1.0f, 1.0f, 1.0f, 0.65f, {-14.5, -18.7, -18.8, -17.8, -18.9}},
    {1.0f, 0.0f, 0.0f, 0.65f, {-11.4, -20.1, -27.7, -38.2, -49.4}},
    {0.0f, 1.0f, 0.0f, 0.65f, {-29.3, -23.9, -23.3, -26.9, -34.7}},
    {0.0f, 0.0f, 1.0f, 0.65f, {-30.7, -32.7, -31.2, -23.1, -18.3}},
};


double db(const ContinuousSystem<8>& s, double hz) { return 20.0 * std::log10(magnitude(s, hz)); }

template <size_t N, typename Stack>
void expectReadings(const Reading (&readings)[N], Stack stack, double toleranceDb)
{
    for (const Reading& r : readings)
    {
        const ContinuousSystem<8> s = stack(r.bass, r.mid, r.treble, r.master);
        for (size_t k = 0; k < frequencies.size(); ++k)
            EXPECT_NEAR(db(s, frequencies[k]), r.db[k], toleranceDb)
                << r.bass << ", " << r.mid << ", " << r.treble << ", " << r.master << " at " << frequencies[k] << " Hz";
    }
}
} // namespace

// The readings carry one decimal; a level step of a decibel in one band is what a listener hears.
constexpr double toleranceDb = 1.0;

TEST(BritSilverToneStack, MatchesTheSilverReadings)
{
    expectReadings(silverReadings, silverToneStackAt, toleranceDb);
}

TEST(BritSilverToneStack, MatchesTheJcmReadings)
{
    expectReadings(jcmReadings, jcmToneStackAt, toleranceDb);
}

// The input drives the first capacitor alone; the output is the master's wiper, read through the treble
// pot and the master from the treble pot's two ends; the bass pot's far leg and its capacitor sit across
// the second capacitor. (At the very ends of their travel the pots
// stop at their 10 ohm end resistance, so the settings lie inside.)
TEST(BritSilverToneStack, HasTheStacksInputOutputAndBassRows)
{
    for (const auto& [g, m, f, a] : {std::array{0.0, 0.0, 0.1, 0.5}, std::array{0.99, 1.0, 0.9, 0.95},
                                     std::array{0.3, 0.7, 0.2, 0.343}, std::array{0.6, 0.1, 0.9, 0.05}})
    {
        const ContinuousSystem<8> s = britSilverToneStack(g, m, f, a);
        const double u = 220000.0 * (1e6 * a + 1.5e6) * (f * f - f) + 1e12 * (a * a - a) - 1.5e12;
        const double k = 1.5e12 * a * f / u, k2 = 1.5e12 * a * (f - 1.0) / u;
        const std::array<double, 8> c{-k, k, 0.0, k, 0.0, 0.0, 0.0, k2};
        EXPECT_NEAR(s.b[0], 104166.66666666667, 1e-6);
        for (size_t i = 0; i < 8; ++i)
        {
            if (i > 0)
            {
                EXPECT_EQ(s.b[i], 0.0) << i;
            }
            EXPECT_NEAR(s.c[i], c[i], 1e-9) << i;
            const double row2 = i == 1 ? -10.0 / (g - 1.0) : i == 2 ? 10.0 / (g - 1.0) : 0.0;
            EXPECT_NEAR(s.a[2][i], row2, 1e-9 * std::abs(row2) + 1e-9) << i;
            if (i != 1 && i != 2)
            {
                EXPECT_NEAR(s.a[i][2], 0.0, 1e-9) << i;
            }
        }
        EXPECT_EQ(s.d, 0.0);
    }
}

// A Master at 0 leaves only the pot's end resistance under the wiper: over 100 dB down, silence.
TEST(BritSilverToneStack, MasterAtZeroIsSilent)
{
    for (const ContinuousSystem<8>& s : {silverToneStackAt(0.5f, 0.6f, 0.55f, 0.0f), jcmToneStackAt(1.0f, 1.0f, 1.0f, 0.0f)})
        for (double hz : frequencies)
            EXPECT_LT(db(s, hz), -100.0) << hz << " Hz";
}

// Each control at full, the others at 0, lifts the band it names against all at 0, in both heads.
TEST(BritSilverToneStack, EachControlLiftsItsBand)
{
    struct Case
    {
        float bass, mid, treble;
        double hz;
    };
    const Case cases[] = {{1, 0, 0, 100}, {0, 1, 0, 1000}, {0, 0, 1, 10000}};
    for (const Case& c : cases)
    {
        EXPECT_GT(db(silverToneStackAt(c.bass, c.mid, c.treble, 0.7f), c.hz) - db(silverToneStackAt(0, 0, 0, 0.7f), c.hz), 6.0)
            << c.bass << c.mid << c.treble << " at " << c.hz << " Hz";
        EXPECT_GT(db(jcmToneStackAt(c.bass, c.mid, c.treble, 0.65f), c.hz) - db(jcmToneStackAt(0, 0, 0, 0.65f), c.hz), 6.0)
            << c.bass << c.mid << c.treble << " at " << c.hz << " Hz";
    }
}
