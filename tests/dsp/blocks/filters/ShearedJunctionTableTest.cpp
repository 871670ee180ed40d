#include "dsp/blocks/filters/ShearedJunctionTable.h"

#include <gtest/gtest.h>

#include <cmath>

using QN::ZRB::TK::ShearedJunctionTable;

namespace
{
constexpr double saturation = 7.049e-15, inverseThermalVoltage = 38.706347924278234;

// The junction's current at c = w + r i(w), by bisection on w in long double.
double currentAt(double c, double r)
{
    long double lo = -10.0L, hi = 10.0L;
    const auto across = [r](long double w) {
        return w +
               (long double)r * (long double)saturation * std::expm1(w * (long double)inverseThermalVoltage);
    };
    for (int n = 0; n < 200; ++n)
    {
        const long double mid = 0.5L * (lo + hi);
        (across(mid) < (long double)c ? lo : hi) = mid;
    }
    return double((long double)saturation *
                  std::expm1(0.5L * (lo + hi) * (long double)inverseThermalVoltage));
}
} // namespace

// Behind the resistances the fuzz stage's emitter rows give (20 to 31 ohms) and a far larger one, a read
// between the points lies within 1e-4 of the current (80 dB under it, well inside what the sound keeps)
// from the junction's leak through its knee to tens of milliamperes; the ends and NaN are not covered.
TEST(ShearedJunctionTable, ReadsTheJunctionBehindItsResistance)
{
    for (const double r : {20.6551, 30.7582, 1000.0})
    {
        ShearedJunctionTable<3001> table;
        table.build(saturation, inverseThermalVoltage, r, 0.0, 1.5);
        for (double c = 0.0001; c < 1.5; c += 0.000137)
        {
            const double exact = currentAt(c, r);
            ASSERT_TRUE(table.covers(c)) << c;
            ASSERT_NEAR(table.readInside(c), exact, 1e-4 * std::abs(exact) + 1e-18) << r << " at " << c;
        }
        EXPECT_FALSE(table.covers(0.0));
        EXPECT_FALSE(table.covers(1.5));
        EXPECT_FALSE(table.covers(NAN));
    }
}
