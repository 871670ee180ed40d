#include "dsp/amps/british-crunch/marlow/MarlowStageCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

// Every stage curve passes its known points, keeps its size and range, is continued by its slopes and falls
// through 0 at about its small-signal slope where that is known (within 5%).
TEST(MarlowStageCurves, PassTheirPointsAndContinueWithTheirSlopes)
{
    const struct
    {
        const char* name;
        const MarlowStageCurve& curve;
        float lo, hi;
        int count;
        double slopeAtZero; // 0: not known
    } rows[] = {
        {"'45 A", MarlowStageCurves::jtm45A, -5, 10, 1126, -41.0},
        {"'45 B", MarlowStageCurves::jtm45B, -5, 10, 1126, 0.0},
        {"AFD 1", MarlowStageCurves::afdFirst, -8, 90, 9801, -21.9},
        {"AFD 2", MarlowStageCurves::afdSecond, -8, 90, 9801, -7.76},
        {"AFD 3", MarlowStageCurves::afdThird, -8, 90, 9801, -38.6},
        {"8000 3", MarlowStageCurves::brit8000Third, -8, 90, 9801, 0.0},
    };
    for (const auto& r : rows)
    {
        TK::TransferCurveTable table;
        buildStageCurve(table, r.curve);
        EXPECT_EQ(table.count, r.count) << r.name;
        for (const CurveAnchor& p : r.curve.points)
            EXPECT_NEAR(table.lookup(float(p.x)), p.y, 2e-3 * std::max(1.0, std::fabs(p.y))) << r.name << " at " << p.x;
        EXPECT_EQ(table.lookup(r.lo - 3.0f), table.lookup(r.lo)) << r.name;
        EXPECT_NEAR(table.lookup(r.hi + 1.0f) - table.lookup(r.hi), r.curve.slopeAbove, 1e-4) << r.name;
        if (r.slopeAtZero == 0.0) continue; // not known
        const double slope = (table.lookup(0.05f) - table.lookup(-0.05f)) / 0.1;
        EXPECT_NEAR(slope, r.slopeAtZero, 0.05 * std::fabs(r.slopeAtZero)) << r.name;
    }
}
