#include "dsp/amps/high-gain/powerball/PowerballSectionShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace QN::ZRB::FX::VN3;

namespace
{
double gainDbAt(const SectionShape& shape, double w)
{
    const std::complex<double> s(0.0, w);
    const auto poly = [&s](const std::array<double, 3>& c) { return c[0] + c[1] * s + c[2] * s * s; };
    return 20.0 * std::log10(std::abs(poly(shape.num) / poly(shape.den)));
}

// The shapes as the prototypes define them: a peak of G dB at its frequency, a shelf of K dB at high
// frequencies and K - G dB at DC, to a thousandth of a dB.
TEST(PowerballSectionShapes, ReachTheirStatedGains)
{
    const double w = 2.0 * 3.14159265358979 * 1000.0;
    struct Case
    {
        double g, k;
    };
    for (const Case c : {Case{10.5, 0.0}, Case{-4.0, 0.0}, Case{4.5, -7.5}, Case{-2.0, -2.0}})
    {
        EXPECT_NEAR(gainDbAt(peakShape(w, c.g, 0.3), w), c.g, 1e-3) << c.g;
        EXPECT_NEAR(gainDbAt(shelfShape(w, c.g, c.k), 1e-3 * w), c.k - c.g, 1e-3) << c.g;
        EXPECT_NEAR(gainDbAt(shelfShape(w, c.g, c.k), 1e4 * w), c.k, 1e-3) << c.g;
    }
    EXPECT_NEAR(gainDbAt(lowpassShape(w, -1.8), 1e-3 * w), -1.8, 1e-3);
    EXPECT_NEAR(gainDbAt(highpassShape(w), w), -3.0103, 1e-3);
}

// Presence and Depth at 0 ask for a peak of 0 dB: exactly flat, not merely close.
TEST(PowerballSectionShapes, APeakOfNothingIsExactlyFlat)
{
    const SectionShape flat = peakShape(2.0 * 3.14159265358979 * 12000.0, 0.0, 0.1);
    EXPECT_EQ(flat.num, flat.den);
}
} // namespace
