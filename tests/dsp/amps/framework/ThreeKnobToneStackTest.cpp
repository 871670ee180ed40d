/*
 * Solves the three-state tone stack's state equations at single frequencies and compares the
 * resulting linear gains, not dB, with reference values. Each knob setting gives its own system,
 * and the closing checks read its direct term d or its gain close to 0 Hz.
 */
#include "dsp/amps/framework/ThreeKnobToneStack.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

using namespace QN::ZRB::FX::VN3;

namespace
{
// |C (jw I - A)^-1 B + D| by Gaussian elimination on the complex 3 x 3 system.
double magnitude(const ContinuousSystem<3>& s, double hz)
{
    using C = std::complex<double>;
    const C jw(0.0, 2.0 * std::numbers::pi * hz);
    C m[3][4];
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            m[r][c] = (r == c ? jw : C(0.0)) - s.a[size_t(r)][size_t(c)];
        m[r][3] = s.b[size_t(r)];
    }
    // No rows are swapped, so each pivot m[p][p] must be nonzero. Column 3 carries B through the
    // same steps, ready for the back substitution from the last row up.
    for (int p = 0; p < 3; ++p)
        for (int r = p + 1; r < 3; ++r)
        {
            const C f = m[r][p] / m[p][p];
            for (int c = p; c < 4; ++c)
                m[r][c] -= f * m[p][c];
        }
    C x[3];
    for (int r = 2; r >= 0; --r)
    {
        C acc = m[r][3];
        for (int c = r + 1; c < 3; ++c)
            acc -= m[r][c] * x[c];
        x[r] = acc / m[r][r];
    }
    C y = s.d;
    for (int r = 0; r < 3; ++r)
        y += s.c[size_t(r)] * x[r];
    return std::abs(y);
}
} // namespace

TEST(ThreeKnobToneStack, MarlowStackMatchesItsReferenceMagnitudes)
{
    const auto& k = ThreeKnobToneStacks::marlowJCM800;
    struct Case
    {
        double b, m, t, hz, expected;
    };
    const Case cases[] = {
        {0.1, 0.5, 0.5, 20, 0.3539},    {0.1, 0.5, 0.5, 100, 0.6947}, {0.1, 0.5, 0.5, 500, 0.4199},
        {0.1, 0.5, 0.5, 1000, 0.4331},  {0.1, 0.5, 0.5, 5000, 0.6288}, {0.001, 0.0, 0.0, 100, 0.2410},
        {0.001, 0.0, 0.0, 5000, 0.0540},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(magnitude(threeKnobToneStack(k, c.b, c.m, c.t), c.hz), c.expected, 6e-4)
            << c.b << " " << c.m << " " << c.t << " at " << c.hz << " Hz";

    // As the frequency grows, (jw I - A)^-1 B goes to 0, so d alone is the gain at the very top: 1
    // with all three knobs full, 0 with m and t at 0.
    EXPECT_NEAR(threeKnobToneStack(k, 0.1, 0.5, 0.5).d, 0.6501, 1e-4);
    EXPECT_NEAR(threeKnobToneStack(k, 0.001, 0.0, 0.0).d, 0.0, 1e-12);
    EXPECT_NEAR(threeKnobToneStack(k, 1.0, 1.0, 1.0).d, 1.0, 1e-9);
    EXPECT_LT(magnitude(threeKnobToneStack(k, 0.1, 0.5, 0.5), 0.01), 1e-3); // no DC path
}
