// The in-place inversion of a 2x2 matrix held in rows of four floats.
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Inverter = QN::ZRB::TK::StateSpaceFilter2fSinglePort;

struct Case
{
    const char* what;
    float in[4]; // row-major a, b, c, d
    bool inverts;
    float out[4];
};
} // namespace

TEST(TwoByTwoInversion, KnownMatricesAndSingularOnes)
{
    const Case cases[] = {
        {"identity", {1, 0, 0, 1}, true, {1, 0, 0, 1}},
        {"general", {4, 7, 2, 6}, true, {0.6f, -0.7f, -0.2f, 0.4f}},
        {"swap", {0, 1, 1, 0}, true, {0, 1, 1, 0}},
        {"anti-diagonal", {0, 2, 3, 0}, true, {0, 1.0f / 3.0f, 0.5f, 0}},
        {"rank one", {1, 2, 2, 4}, false, {}},
        {"zero", {0, 0, 0, 0}, false, {}},
    };
    const float sentinel = 123.25f;
    for (const Case& c : cases)
    {
        float m[8] = {c.in[0], c.in[1], sentinel, -sentinel, c.in[2], c.in[3], sentinel, -sentinel};
        EXPECT_EQ(Inverter::invertMatrix(m), c.inverts) << c.what;
        for (int col : {2, 3}) // the padding is neither read nor written
        {
            EXPECT_EQ(m[col], col == 2 ? sentinel : -sentinel) << c.what;
            EXPECT_EQ(m[4 + col], col == 2 ? sentinel : -sentinel) << c.what;
        }
        if (!c.inverts) continue;
        const float got[4] = {m[0], m[1], m[4], m[5]};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got[k], c.out[k], 1e-6f) << c.what << " element " << k;
    }
}

TEST(TwoByTwoInversion, NotANumberNeverWinsThePivotAndStaysInsideTheMatrix)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float m[8] = {nan, nan, 0, 0, nan, nan, 0, 0};
    EXPECT_FALSE(Inverter::invertMatrix(m));
    float mixed[8] = {nan, 2, 0, 0, 3, nan, 0, 0};
    Inverter::invertMatrix(mixed); // a result without meaning, but no access outside the rows
    SUCCEED();
}
