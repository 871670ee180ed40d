#include "dsp/blocks/filters/PairedModes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TK = QN::ZRB::TK;

namespace
{
constexpr int n = 5;
using Square = TK::PairedModes<n>::Square;

// S T S^-1 for S = I + u w^T (S^-1 = I - u w^T / (1 + w.u)), as two updates of rank one: a dense matrix
// with T's eigenvalues.
Square similar(Square t)
{
    const std::array<double, n> u = {0.7, -0.4, 0.9, 0.3, -0.5}, w = {0.5, 0.8, -0.6, 1.1, 0.2};
    double wu = 0.0;
    std::array<double, n> wt{}, tu{};
    for (int k = 0; k < n; ++k)
    {
        wu += w[size_t(k)] * u[size_t(k)];
        for (int c = 0; c < n; ++c)
            wt[size_t(c)] += w[size_t(k)] * t[k][c];
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            t[r][c] += u[size_t(r)] * wt[size_t(c)];
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k)
            tu[size_t(r)] += t[r][k] * u[size_t(k)];
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            t[r][c] -= tu[size_t(r)] * w[size_t(c)] / (1.0 + wu);
    return t;
}

// Upper triangular but for the rotating pairs' blocks at the top: values 0.999 +- 0.003i and
// 0.95 +- 0.2i (a slow and a fast resonance, as a supply and a transformer ring), and a real `last`.
Square twoPairs(double last)
{
    return similar({{{0.999, 0.003, 0.2, -0.1, 0.3},
                     {-0.003, 0.999, 0.1, 0.4, -0.2},
                     {0.0, 0.0, 0.95, 0.2, 0.1},
                     {0.0, 0.0, -0.2, 0.95, 0.3},
                     {0.0, 0.0, 0.0, 0.0, last}}});
}
} // namespace

// Two pairs and a real value: the pairs come first as blocks [[a, b], [-b, a]] with the pairs' values,
// and M V = V B with V^-1 V = I to double precision's rounding.
TEST(PairedModes, FindsTheBlocksOfPairsAndRealValues)
{
    const Square m = twoPairs(-0.6);
    TK::PairedModes<n> modes;
    ASSERT_TRUE(modes.find(m, 1e-12, 1e6));
    ASSERT_EQ(modes.pairs, 2);
    constexpr double rounding = 1e-12;
    const auto& b = modes.blocks;
    for (const int k : {0, 2})
    {
        EXPECT_NEAR(b[k][k], b[k + 1][k + 1], rounding);
        EXPECT_NEAR(b[k][k + 1], -b[k + 1][k], rounding);
        EXPECT_EQ(modes.partner(k), k + 1);
    }
    EXPECT_NEAR(b[0][0], 0.95, rounding); // the values sorted by their rotation, the faster first
    EXPECT_NEAR(std::fabs(b[0][1]), 0.2, rounding);
    EXPECT_NEAR(b[2][2], 0.999, rounding);
    EXPECT_NEAR(std::fabs(b[2][3]), 0.003, rounding);
    EXPECT_NEAR(b[4][4], -0.6, rounding);
    EXPECT_EQ(modes.partner(4), 4);
    // M V = V B, V^-1 V = I.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
        {
            double mv = 0.0, vb = 0.0, identity = 0.0;
            for (int k = 0; k < n; ++k)
            {
                mv += m[r][k] * modes.v[k][c];
                vb += modes.v[r][k] * b[k][c];
                identity += modes.inverse[r][k] * modes.v[k][c];
            }
            EXPECT_NEAR(mv, vb, rounding) << r << " " << c;
            EXPECT_NEAR(identity, r == c ? 1.0 : 0.0, rounding) << r << " " << c;
            if (c != r && c != modes.partner(r))
            {
                EXPECT_EQ(b[r][c], 0.0) << r << " " << c;
            }
        }
}

// Modes whose V^-1 exceeds the bound given are refused: two real values a part in 10^6 apart have shapes
// nearly alike, and a repeated value that rounding splits has shapes alike but for rounding.
TEST(PairedModes, RefusesRepeatedValuesAndIllConditionedModes)
{
    const auto withValues = [](double a, double b)
    {
        return similar({{{0.999, 0.003, 0.2, -0.1, 0.3},
                         {-0.003, 0.999, 0.1, 0.4, -0.2},
                         {0.0, 0.0, a, 1.0, 0.1},
                         {0.0, 0.0, 0.0, b, 0.3},
                         {0.0, 0.0, 0.0, 0.0, 0.5}}});
    };
    TK::PairedModes<n> modes;
    EXPECT_TRUE(modes.find(withValues(0.9, 0.8), 1e-9, 1e4));
    EXPECT_FALSE(modes.find(withValues(0.9, 0.9), 1e-9, 1e4));
    EXPECT_TRUE(modes.find(withValues(0.9, 0.9000009), 1e-6, 1e12));
    EXPECT_FALSE(modes.find(withValues(0.9, 0.9000009), 1e-6, 1e4));
}
