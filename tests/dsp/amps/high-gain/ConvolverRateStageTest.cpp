#include "dsp/amps/high-gain/ConvolverRateStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <utility>

using QN::ZRB::FX::VN3::ConvolverRateStage;

namespace
{
// The gain of the filter at f (a fraction of its rate), in dB.
double responseDb(std::span<const float> taps, double f)
{
    std::complex<double> sum = 0.0;
    for (size_t n = 0; n < taps.size(); ++n)
        sum += double(taps[n]) * std::polar(1.0, -2.0 * std::numbers::pi * f * double(n));
    return 20.0 * std::log10(std::abs(sum));
}

// The highest gain over [from, to] of the rate.
double peakDb(std::span<const float> taps, double from, double to)
{
    double highest = -400.0;
    for (int k = 0; k <= 1000; ++k)
        highest = std::max(highest, responseDb(taps, from + (to - from) * k / 1000.0));
    return highest;
}

struct Filter
{
    std::span<const float> taps;
    int length, centre;
    std::array<double, 8> fiveDecimals; // the centre and its seven neighbours on either side
    double passbandEdge;
    std::array<std::pair<double, double>, 2> transition; // (frequency, dB) on the way down
    double stopbandEdge, stopbandDb;
};
} // namespace

TEST(ConvolverRateStage, FiltersAreSymmetricLowpassesWithTheirCoefficientsAndResponse)
{
    // The quarter-rate path passes each filter twice (down and up), so 0.025 dB of ripple in each keeps the
    // round trip within 0.1 dB, below a level difference a listener hears. The transition levels are met to
    // their one decimal, the coefficients to their five.
    constexpr double ripple = 0.025, levelBound = 0.05;
    for (const Filter& f :
         {Filter{ConvolverRateStage::halfbandFilter(),
                 125,
                 62,
                 {0.49789, 0.31797, 0.00211, -0.10510, -0.00208, 0.06199, 0.00204, -0.04316},
                 0.23,
                 {{{0.25, -7.1}, {0.27, -63.6}}},
                 0.3,
                 -100.0},
          Filter{ConvolverRateStage::quarterbandFilter(),
                 31,
                 15,
                 {0.36291, 0.28572, 0.11497, -0.02613, -0.06449, -0.02560, 0.01783, 0.02407},
                 0.1,
                 {{{0.2, -12.4}, {0.23, -32.8}}},
                 0.25,
                 -73.0}})
    {
        SCOPED_TRACE(f.length);
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(f.taps[size_t(f.centre + k)], f.fiveDecimals[size_t(k)], 5e-6) << k;
        for (int k = 1; k <= f.centre; ++k)
            EXPECT_EQ(f.taps[size_t(f.centre - k)], f.taps[size_t(f.centre + k)]) << k;
        for (size_t k = size_t(f.length); k < f.taps.size(); ++k)
            EXPECT_EQ(f.taps[k], 0.0f);

        for (int k = 0; k <= 200; ++k)
            EXPECT_NEAR(responseDb(f.taps, f.passbandEdge * k / 200.0), 0.0, ripple) << k;
        for (const auto& [frequency, db] : f.transition)
            EXPECT_NEAR(responseDb(f.taps, frequency), db, levelBound) << frequency;
        // No leak back above the last transition level before the stopband starts.
        const auto& [last, lastDb] = f.transition.back();
        EXPECT_LT(peakDb(f.taps, last, f.stopbandEdge), lastDb + levelBound);
        EXPECT_LT(peakDb(f.taps, f.stopbandEdge, 0.5), f.stopbandDb);
    }
}
