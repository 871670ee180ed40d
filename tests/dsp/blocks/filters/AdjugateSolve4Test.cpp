/*
 * Checks a 4 x 4 solver, an inverter and a call that does both, by multiplying results back and by
 * comparing the three with each other. Those comparisons are exact, so reordering the arithmetic
 * in just one of the three can fail here even if its result stays accurate. A system that cannot
 * be solved has to return false and leave the outputs as they were.
 */
#include "dsp/blocks/filters/AdjugateSolve4.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace TK = QN::ZRB::TK;

namespace
{
// A valve stage's Jacobian: close to -I, with couplings between the four currents.
TK::Matrix4 nearMinusIdentity()
{
    // The matrix is not symmetric, with m[0][3] = 0.07 - 0.36 = -0.29 but m[3][0] = 0.28, so
    // swapped rows and columns would show.
    TK::Matrix4 m{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[size_t(r)][size_t(c)] = (r == c ? -1.0 : 0.0) + 0.07 * (r + 1) - 0.04 * (c * c) + 0.01 * r * c;
    return m;
}
} // namespace

TEST(AdjugateSolve4, SolvesTheSystem)
{
    const TK::Matrix4 m = nearMinusIdentity();
    const TK::Double4 rhs = {1e-3, -2.5, 4e2, 0.125};
    TK::Double4 d{};
    ASSERT_TRUE(TK::solveLinear4(m, rhs, d));
    for (int r = 0; r < 4; ++r)
    {
        const double product =
            m[size_t(r)][0] * d[0] + m[size_t(r)][1] * d[1] + m[size_t(r)][2] * d[2] + m[size_t(r)][3] * d[3];
        // The tolerance is scaled to the largest right-hand side, 400, and so allows 4e-10 in
        // every row.
        EXPECT_NEAR(product, rhs[r], 1e-12 * 400.0) << "row " << r;
    }
}

TEST(AdjugateSolve4, InvertsByColumnsAsItSolvesTheUnitVectors)
{
    const TK::Matrix4 m = nearMinusIdentity();
    std::array<TK::Double4, 4> inverse{};
    ASSERT_TRUE(TK::invertLinear4(m, inverse));
    for (int c = 0; c < 4; ++c)
    {
        TK::Double4 unit{}, solved{};
        unit[c] = 1.0;
        ASSERT_TRUE(TK::solveLinear4(m, unit, solved));
        for (int r = 0; r < 4; ++r)
        {
            // The outer index of inverse is the column: inverse[c] is the solution for unit vector
            // c.
            EXPECT_EQ(inverse[size_t(c)][r], solved[r]) << "row " << r << ", column " << c;
            double product = 0.0;
            for (int k = 0; k < 4; ++k)
                product += m[size_t(r)][size_t(k)] * inverse[size_t(c)][k];
            EXPECT_NEAR(product, unit[r], 1e-12) << "row " << r << ", column " << c;
        }
    }
}

TEST(AdjugateSolve4, InvertsAndSolvesTogetherAsEachAlone)
{
    const TK::Matrix4 m = nearMinusIdentity();
    const TK::Double4 rhs = {1e-3, -2.5, 4e2, 0.125};
    std::array<TK::Double4, 4> inverse{}, together{};
    TK::Double4 solved{}, d{};
    ASSERT_TRUE(TK::invertLinear4(m, inverse));
    ASSERT_TRUE(TK::solveLinear4(m, rhs, solved));
    ASSERT_TRUE(TK::invertAndSolveLinear4(m, rhs, together, d));
    for (int r = 0; r < 4; ++r)
    {
        EXPECT_EQ(d[r], solved[r]) << "row " << r;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(together[size_t(c)][r], inverse[size_t(c)][r]) << "row " << r << ", column " << c;
    }
}

TEST(AdjugateSolve4, RefusesASingularOrNonFiniteSystemAndLeavesTheResult)
{
    // A row of zeros makes the determinant zero.
    TK::Matrix4 singular = nearMinusIdentity();
    singular[3] = {}; // a current that moves nothing
    TK::Matrix4 nan = nearMinusIdentity();
    nan[2][1] = std::numeric_limits<double>::quiet_NaN();
    for (const TK::Matrix4& m : {singular, nan})
    {
        // The sevens mark untouched outputs. Both d and inverse pass through the calls without
        // being refilled, so the loop at the end notices a write by any of the three.
        TK::Double4 d = {7.0, 7.0, 7.0, 7.0};
        EXPECT_FALSE(TK::solveLinear4(m, TK::Double4{1.0, 2.0, 3.0, 4.0}, d));
        std::array<TK::Double4, 4> inverse;
        inverse.fill(d);
        EXPECT_FALSE(TK::invertLinear4(m, inverse));
        EXPECT_FALSE(TK::invertAndSolveLinear4(m, TK::Double4{1.0, 2.0, 3.0, 4.0}, inverse, d));
        for (int r = 0; r < 4; ++r)
        {
            EXPECT_EQ(d[r], 7.0);
            for (const TK::Double4& column : inverse)
                EXPECT_EQ(column[r], 7.0);
        }
    }
}
