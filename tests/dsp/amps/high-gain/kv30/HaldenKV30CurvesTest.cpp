/*
 * Loads the head's stored port-current and transfer curves into lookup tables and checks what the
 * tables return against the anchors the curves carry. The first and third tests go from loading to
 * lookup to expectRow, while the second walks the table entries themselves to find the step in the
 * grid currents. The loops fill a fresh table on each pass, so no curve sees entries left by
 * another.
 */
#include "dsp/amps/high-gain/kv30/HaldenKV30Curves.h"

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::VN3;
namespace Curves = HaldenKV30Curves;
namespace TK = QN::ZRB::TK;

namespace
{
// The tables store floats: a printed row is met to float rounding, or within `floor` of a row at 0.
void expectRow(float got, double want, const char* name, double x, double floor = 1e-12)
{
    // The relative part scales with the row: at 2.215095e-6 it allows 4.4e-12, to which the
    // default floor adds 1e-12. Where want is 0 it vanishes and floor alone decides.
    EXPECT_NEAR(got, want, 2e-6 * std::fabs(want) + floor) << name << " at " << x;
}
} // namespace

TEST(HaldenKV30Curves, EveryPortCurrentMeetsItsRowsRangeAndSlopes)
{
    struct Case
    {
        const char* name;
        const PortCurrentCurve& curve;
    };
    const Case cases[] = {{"T1", Curves::firstStage},  {"T2", Curves::volumeGrid},
                          {"T3", Curves::secondStage}, {"T6", Curves::channel2Grid},
                          {"T7", Curves::hiGrid},      {"T7 HI 2", Curves::hi2Grid}};
    for (const Case& c : cases)
    {
        TK::BreakpointTable t;
        loadPortCurrentCurve(t, c.curve);
        // ASSERT ends the test at the first wrong count, so lookups are made only in a table of
        // the expected size.
        ASSERT_EQ(t.count, c.curve.count) << c.name;
        EXPECT_FLOAT_EQ(t.xMin, c.curve.xMin) << c.name;
        EXPECT_FLOAT_EQ(t.xMax, c.curve.xMax) << c.name;
        for (const CurveAnchor& a : c.curve.anchors)
            expectRow(t.lookup(float(a.x)), a.y, c.name, a.x);
        // One unit outside the range the table must run on in a straight line. The expectation
        // starts from the table's own end value, so these two checks bear on the slopes, not on
        // the end rows.
        const float below = t.lookup(c.curve.xMin) + c.curve.slopeBelow * -1.0f;
        const float above = t.lookup(c.curve.xMax) + c.curve.slopeAbove;
        expectRow(t.lookup(c.curve.xMin - 1.0f), below, c.name, c.curve.xMin - 1.0);
        expectRow(t.lookup(c.curve.xMax + 1.0f), above, c.name, c.curve.xMax + 1.0);
    }
}

TEST(HaldenKV30Curves, GridCurrentsKeepTheirOneCellStepAndRiseOnEitherSide)
{
    struct Case
    {
        const char* name;
        const PortCurrentCurve& curve;
    };
    const Case cases[] = {{"T2", Curves::volumeGrid},
                          {"T6", Curves::channel2Grid},
                          {"T7", Curves::hiGrid},
                          {"T7 HI 2", Curves::hi2Grid}};
    for (const Case& c : cases)
    {
        TK::BreakpointTable t;
        loadPortCurrentCurve(t, c.curve);
        int falls = 0;
        // Equal neighbours are not a fall, so flat stretches pass. One pair alone may go down, and
        // its left entry must sit at stepAfter.
        for (int k = 0; k + 1 < t.count; ++k)
            if (t.entries[k + 1].y < t.entries[k].y)
            {
                ++falls;
                EXPECT_NEAR(t.entries[k].x, c.curve.stepAfter, 1e-4) << c.name;
            }
        EXPECT_EQ(falls, 1) << c.name;
    }
    // T1 is held to a flat floor here instead of to a step.
    TK::BreakpointTable t1;
    loadPortCurrentCurve(t1, Curves::firstStage);
    EXPECT_FLOAT_EQ(t1.lookup(-3.5f), 2.215095e-6f) << "T1 stays at its floor up to -3.008";
}

TEST(HaldenKV30Curves, EveryTransferCurveMeetsItsRowsAndItsShape)
{
    struct Case
    {
        const char* name;
        const StoredCurve& curve;
        bool falls; // monotone falling over its whole range
    };
    const Case cases[] = {{"A", Curves::firstTriode, true},
                          {"B", Curves::hiTriode, false},
                          {"C", Curves::hiBoostTriode, true},
                          {"D", Curves::lastTriode, true},
                          {"power", Curves::powerCurve, true}};
    for (const Case& c : cases)
    {
        TK::TransferCurveTable t;
        loadStoredCurve(t, c.curve);
        // The wider floor lets a row of size 1 miss by 1.2e-5.
        for (const CurveAnchor& a : c.curve.anchors)
            expectRow(t.lookup(float(a.x)), a.y, c.name, a.x, 1e-5);
        EXPECT_EQ(t.slopeBelow, c.curve.slopeBelow) << c.name;
        EXPECT_EQ(t.slopeAbove, c.curve.slopeAbove) << c.name;
        if (!c.falls) continue;
        // The reading at xMin is the first of 401 evenly spaced ones. Equal readings pass, so the
        // curve may flatten but not rise.
        float last = t.lookup(c.curve.xMin);
        for (int k = 1; k <= 400; ++k)
        {
            const float v = t.lookup(c.curve.xMin + (c.curve.xMax - c.curve.xMin) * float(k) / 400.0f);
            EXPECT_LE(v, last) << c.name;
            last = v;
        }
    }
    // B falls to its minimum near 13.955 and rises 0.023 to its end.
    TK::TransferCurveTable b;
    loadStoredCurve(b, Curves::hiTriode);
    EXPECT_LT(b.lookup(13.955f), b.lookup(12.0f));
    EXPECT_NEAR(b.lookup(15.0f) - b.lookup(13.955f), 0.023, 1e-3);
}
