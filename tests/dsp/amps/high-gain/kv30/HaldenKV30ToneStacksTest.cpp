/*
 * Checks the head's tone stacks and color filter as continuous systems, by their gain at chosen
 * frequencies and without a sample rate. The two stack tests turn magnitudes into dB with gainDb
 * and compare them with printed tables for several pot settings. The last two tests need no table:
 * they set bounds and compare one setting or color with another.
 */
#include "dsp/amps/high-gain/kv30/HaldenKV30ToneStacks.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
// The db rows below are read by the same index, so db[k] is the gain at hz[k]. A frequency added
// or moved here needs the matching column changed in both tables.
constexpr std::array<double, 9> hz{20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
// The printed gains carry two decimals; a tenth of a dB is well under what an ear tells apart.
constexpr double toleranceDb = 0.1;

template <int N> double gainDb(const ContinuousSystem<N>& s, double f)
{
    return 20.0 * std::log10(magnitude(s, f));
}
} // namespace

TEST(HaldenKV30ToneStacks, Channel1StackMeetsItsReferenceGains)
{
    struct Case
    {
        double treble, bass;
        std::array<double, 9> db;
    };
    // The first row uses the treble and bass that the kernel test takes as defaults. The rows of 0
    // and 1 hold the pots at their ends, where a resistance in the stack can vanish.
    const Case cases[] = {
        {0.72, 0.57, {-16.16, -13.21, -13.87, -17.16, -24.93, -25.05, -19.17, -14.76, -13.65}},
        {0.5, 0.5, {-17.16, -13.57, -13.46, -15.56, -21.36, -25.38, -24.30, -21.11, -20.23}},
        {0, 0, {-33.77, -29.21, -27.88, -27.47, -27.33, -27.26, -27.10, -26.86, -26.92}},
        {1, 1, {-12.05, -12.54, -15.61, -21.82, -34.60, -20.36, -13.32, -6.75, -4.06}},
        {1, 0, {-38.75, -33.99, -31.97, -29.55, -23.90, -18.43, -12.85, -6.67, -4.05}},
        {0, 1, {-6.53, -6.22, -8.64, -13.10, -20.46, -26.24, -31.85, -39.12, -44.89}},
    };
    for (const Case& c : cases)
    {
        const auto s = haldenKV30ToneStack1(c.treble, c.bass);
        for (size_t k = 0; k < hz.size(); ++k)
            EXPECT_NEAR(gainDb(s, hz[k]), c.db[k], toleranceDb)
                << "treble " << c.treble << ", bass " << c.bass << ", " << hz[k] << " Hz";
    }
    // The direct term d is the gain that the response nears at high frequencies. Here 0.21834 is
    // about -13.2 dB, a little above the -13.65 dB of the first row at 10 kHz.
    EXPECT_NEAR(haldenKV30ToneStack1(0.72, 0.57).d, 0.21834, 5e-5);
}

TEST(HaldenKV30ToneStacks, Channel2StackMeetsItsReferenceGainsForEachColor)
{
    struct Case
    {
        int color;
        double treble, bass, master;
        std::array<double, 9> db;
    };
    const Case cases[] = {
        {0, 0.59, 0.71, 0.75, {-14.52, -10.75, -11.02, -14.23, -21.57, -17.57, -11.82, -7.91, -6.98}},
        {0, 0.5, 0.5, 0.5, {-22.93, -17.31, -15.74, -16.95, -22.11, -20.18, -14.93, -11.19, -10.32}},
        {0, 0, 0, 1, {-34.39, -27.88, -24.93, -23.62, -22.49, -20.74, -18.13, -15.77, -15.23}},
        {0, 1, 1, 1, {-10.04, -8.34, -9.76, -14.20, -20.88, -12.66, -6.53, -1.84, -0.53}},
        {0, 0.5, 0.5, 0.1, {-29.63, -24.03, -22.48, -23.72, -28.92, -27.01, -21.79, -18.09, -17.23}},
        {1, 0.59, 0.71, 0.75, {-13.87, -9.57, -9.20, -11.52, -16.83, -14.03, -10.64, -9.07, -8.80}},
        {1, 0.5, 0.5, 0.5, {-22.27, -16.00, -13.68, -14.16, -17.83, -16.74, -13.97, -12.54, -12.29}},
        {1, 1, 1, 1, {-9.72, -7.67, -8.55, -12.36, -14.52, -7.23, -2.83, -0.57, -0.15}},
    };
    for (const Case& c : cases)
        for (int color : c.color == 0 ? std::array{0, 0} : std::array{1, 2})
        {
            const auto s = haldenKV30ToneStack2(color, c.treble, c.bass, c.master);
            for (size_t k = 0; k < hz.size(); ++k)
                EXPECT_NEAR(gainDb(s, hz[k]), c.db[k], toleranceDb)
                    << "color " << color << ", treble " << c.treble << ", bass " << c.bass << ", master "
                    << c.master << ", " << hz[k] << " Hz";
        }
}

TEST(HaldenKV30ToneStacks, Master2AtZeroLeavesAFiniteStackThatStillPassesSome)
{
    // Master 2 at 0 is the end of the pot where a division by its resistance would give infinity
    // or NaN.
    const auto s = haldenKV30ToneStack2(1, 0.5, 0.5, 0.0);
    for (double f : hz)
    {
        const double g = magnitude(s, f);
        EXPECT_TRUE(std::isfinite(g)) << f;
        // The gain must also drop below that of the half-way setting at each frequency, not just
        // stay finite.
        EXPECT_LT(g, magnitude(haldenKV30ToneStack2(1, 0.5, 0.5, 0.5), f)) << f;
    }
}

TEST(HaldenKV30ToneStacks, ColorFilterTakesTheFedNodeOffTheInput)
{
    for (int color : {0, 1, 2})
    {
        const auto s = haldenKV30ColorFilter(color);
        // The weight of the input on the first state is the same for the three colors.
        EXPECT_NEAR(s.b[0], 803.60013, 1e-4);
        // Low notes lose most of what the node holds; the top passes whole.
        EXPECT_LT(magnitude(s, 50.0), 0.6) << color;
        // The bound of 0.6 at 50 Hz means a loss of at least 4.4 dB, while at 20 kHz the gain may
        // stray from 1 by 2 %.
        EXPECT_NEAR(magnitude(s, 20000.0), 1.0, 0.02) << color;
    }
    // The 3.3 kOhm reservoir of HI 2 loads the node below 10 Hz, so more of the lowest notes pass; behind
    // 10 MOhm it barely loads it.
    EXPECT_GT(magnitude(haldenKV30ColorFilter(2), 5.0), magnitude(haldenKV30ColorFilter(1), 5.0) + 0.05);
}
