#include "dsp/amps/high-gain/ConvolverRateStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <span>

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

// The highest gain over [from, 0.5] of the rate.
double stopbandDb(std::span<const float> taps, double from)
{
    double highest = -400.0;
    for (int k = 0; k <= 500; ++k)
        highest = std::max(highest, responseDb(taps, from + (0.5 - from) * k / 500.0));
    return highest;
}

struct Filter
{
    std::span<const float> taps;
    int length, centre;
    std::array<double, 8> printed; // the centre and its seven neighbours on either side
    double coefficientBound;       // how close the closed form comes to the printed values
};
} // namespace

TEST(ConvolverRateStage, FiltersAreSymmetricLowpassesThroughTheirPrintedCoefficients)
{
    const auto& h = ConvolverRateStage::halfbandFilter();
    const auto& q = ConvolverRateStage::quarterbandFilter();
    // FIR H: printed to five decimals, met to their rounding; FIR Q: a Kaiser-windowed sinc comes within
    // 4e-5 of its printed values.
    for (const Filter& f :
         {Filter{h, 125, 62, {0.49789, 0.31797, 0.00211, -0.10510, -0.00208, 0.06199, 0.00204, -0.04316}, 6e-6},
          Filter{q, 31, 15, {0.36291, 0.28572, 0.11497, -0.02613, -0.06449, -0.02560, 0.01783, 0.02407}, 4e-5}})
    {
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(f.taps[size_t(f.centre + k)], f.printed[size_t(k)], f.coefficientBound) << k;
        for (int k = 1; k <= f.centre; ++k)
            EXPECT_EQ(f.taps[size_t(f.centre - k)], f.taps[size_t(f.centre + k)]) << k;
        for (size_t k = size_t(f.length); k < f.taps.size(); ++k)
            EXPECT_EQ(f.taps[k], 0.0f);
    }
    // FIR H: flat to 0.23 of its rate, -7.1 dB at 0.25, -63.6 dB or less at 0.27.
    for (int k = 0; k <= 100; ++k)
        EXPECT_NEAR(responseDb(h, 0.23 * k / 100.0), 0.0, 0.02) << k;
    EXPECT_NEAR(responseDb(h, 0.25), -7.1, 0.1);
    EXPECT_LT(responseDb(h, 0.27), -63.6);
    EXPECT_LT(stopbandDb(h, 0.3), -93.0);
    // FIR Q: flat to 0.1, -12.4 dB at 0.2, -32.8 dB at 0.23.
    for (int k = 0; k <= 100; ++k)
        EXPECT_NEAR(responseDb(q, 0.1 * k / 100.0), 0.0, 0.01) << k;
    EXPECT_NEAR(responseDb(q, 0.2), -12.4, 0.1);
    EXPECT_NEAR(responseDb(q, 0.23), -32.8, 0.1);
    EXPECT_LT(stopbandDb(q, 0.25), -62.0);
}
