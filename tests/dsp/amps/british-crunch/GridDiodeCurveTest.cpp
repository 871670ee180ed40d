#include "dsp/amps/british-crunch/GridDiodeCurve.h"

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/DiodeCurrent.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{

float valueAt(const TK::BreakpointTable& t, float v)
{
    for (int i = 0; i < t.count; ++i)
        if (t.entries[i].x0 == v) return t.entries[i].y;
    ADD_FAILURE() << "no point at " << v;
    return 0.0f;
}

// The two port tables of the Brit kernels at the values the circuits give.
TEST(PortTableFills, GridAndAntiparallelDiodeCurves)
{
    TK::BreakpointTable grid;
    grid.allocateUniform(2001, 0.0f, 1.0f);
    fillGridDiodeCurve(grid, 0.0f, 0.0f);
    EXPECT_EQ(valueAt(grid, 0.0f), 0.0f);
    EXPECT_NEAR(valueAt(grid, 1.0f), 5.05e7f, 0.01f * 5.05e7f);
    EXPECT_NEAR(valueAt(grid, 0.5f), 1e-9f * std::expm1(0.5f / 0.026f), 1e-6f * valueAt(grid, 0.5f));
    for (int i = 1; i < grid.count; ++i)
        ASSERT_GT(grid.entries[i].y, grid.entries[i - 1].y) << i;
    // Flat beyond both ends: below 0 V the value at 0 V, above 1 V the value at 1 V.
    EXPECT_EQ(grid.lookup(-3.0f), 0.0f);
    EXPECT_EQ(grid.lookup(2.0f), valueAt(grid, 1.0f));

    // Two equal diodes in antiparallel over [-1, 1] V, continued by the slope of the last segment.
    const auto pair = [](float v) { return TK::diodeCurrent(0, v) - TK::diodeCurrent(0, -v); };
    const float s = (pair(1.0f) - pair(0.998002f)) / 0.001998002f;
    EXPECT_NEAR(s, 192.29f, 0.01f);
    TK::BreakpointTable clip;
    clip.allocateUniform(1001, -1.0f, 1.0f);
    TK::fillAntiparallelDiodeCurve(clip, 0, s, s);
    EXPECT_EQ(valueAt(clip, 0.0f), 0.0f);
    EXPECT_NEAR(valueAt(clip, 1.0f), 8.943f, 0.001f);
    EXPECT_NEAR(valueAt(clip, 0.5f), 1.5e-4f, 0.05e-4f);
    for (int i = 0; i < clip.count; ++i)
        ASSERT_NEAR(clip.entries[i].y, -clip.entries[clip.lastIndex - i].y,
                    1e-5f * std::abs(clip.entries[i].y))
            << "odd at point " << i;
    EXPECT_NEAR(clip.lookup(1.5f), valueAt(clip, 1.0f) + 0.5f * s, 1e-3f);
}

} // namespace
