#include "dsp/blocks/filters/RealModes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace TK = QN::ZRB::TK;

namespace
{
using Square = TK::RealModes<4>::Square;

Square product(const Square& a, const Square& b)
{
    Square p{};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 4; ++c)
                p[r][c] += a[r][k] * b[k][c];
    return p;
}

// S T S^-1 for S = I + u w^T (S^-1 = I - u w^T / (1 + w.u)): a dense matrix with T's eigenvalues.
Square similar(const Square& t)
{
    const std::array<double, 4> u = {0.7, -0.4, 0.9, 0.3}, w = {0.5, 0.8, -0.6, 1.1};
    double wu = 0.0;
    for (int k = 0; k < 4; ++k)
        wu += w[size_t(k)] * u[size_t(k)];
    Square s{}, inverse{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            s[r][c] = (r == c ? 1.0 : 0.0) + u[size_t(r)] * w[size_t(c)];
            inverse[r][c] = (r == c ? 1.0 : 0.0) - u[size_t(r)] * w[size_t(c)] / (1.0 + wu);
        }
    return product(s, product(t, inverse));
}
} // namespace

// Values spread as a circuit's step has them (two close to 1 and to each other, one negative): they come
// back, each column of V is a mode of M and V^-1 is V's inverse, to double precision's rounding.
TEST(RealModes, FindsTheModesOfADenseMatrix)
{
    const std::array<double, 4> values = {0.9995, 0.998, -0.7, 0.4};
    const Square m = similar({{{values[0], 0.3, -0.2, 0.5},
                               {0.0, values[1], 0.4, -0.1},
                               {0.0, 0.0, values[2], 0.3},
                               {0.0, 0.0, 0.0, values[3]}}});
    TK::RealModes<4> modes;
    ASSERT_TRUE(modes.find(m, 1e-12));
    std::array<double, 4> found = modes.l, expected = values;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    constexpr double rounding = 1e-12;
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(found[size_t(k)], expected[size_t(k)], rounding) << k;
    const Square mv = product(m, modes.v), identity = product(modes.inverse, modes.v);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR(mv[r][k], modes.l[size_t(k)] * modes.v[r][k], rounding) << r << " " << k;
            EXPECT_NEAR(identity[r][k], r == k ? 1.0 : 0.0, rounding) << r << " " << k;
        }
}

// A rotating pair (complex values) and a repeated value have no real, distinct modes.
TEST(RealModes, RefusesComplexAndRepeatedValues)
{
    TK::RealModes<4> modes;
    EXPECT_FALSE(modes.find(
        similar({{{0.9, -0.3, 0.1, 0.0}, {0.3, 0.9, 0.2, 0.1}, {0.0, 0.0, 0.5, 0.2}, {0.0, 0.0, 0.0, -0.4}}}),
        1e-9));
    EXPECT_FALSE(modes.find(
        similar({{{0.5, 0.0, 0.1, 0.0}, {0.0, 0.5, 0.2, 0.1}, {0.0, 0.0, 0.2, 0.2}, {0.0, 0.0, 0.0, -0.4}}}),
        1e-9));
}
