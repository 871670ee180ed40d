/*
 * Loads the stored Powerball curves into lookup tables and compares them with known rows. The five
 * stage curves must also never rise and must hold their end values outside their range. The power
 * stage exists in two forms, a stored curve and a table solved over drive and two supply voltages;
 * the last test ties them together by requiring the same output at 410 and 405, then moves the
 * supply.
 */
#include "dsp/amps/high-gain/powerball/EndelPowerballCurves.h"

#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
struct Row
{
    float x, y;
};
// Rows run in order of x, and the first and last sit at lo and hi, because the test takes the
// curve's full swing from those two.
struct StageCase
{
    int points;
    float lo, hi;
    std::vector<Row> rows;
};

// A stage value is read to 0.01 % of the curve's swing: far below anything audible.
TEST(EndelPowerballCurves, StagesHoldTheirSizesRangesAndTellingRows)
{
    const StageCase cases[] = {
        {1201, -7, 9, {{-7, 142.566f}, {-3, 104.534f}, {-1, 38.3432f}, {0, 0}, {1, -40.3038f}, {3, -122.612f}, {5, -183.387f}, {9, -208.742f}}},
        {1001, -7, 13, {{-7, 119.172f}, {-3, 85.7192f}, {-1, 31.1504f}, {0, 0}, {1, -32.6299f}, {3, -100.596f}, {7, -208.012f}, {13, -230.388f}}},
        {1201, -7, 9, {{-7, 167.4295f}, {-3, 112.706f}, {-1, 40.6235f}, {0, 0}, {1, -42.8117f}, {3, -133.12f}, {5, -177.348f}, {9, -184.7544f}}},
        {1001, -7, 13, {{-7, 119.18f}, {-1, 31.1512f}, {0, 0}, {1, -32.6299f}, {3, -100.596f}, {7, -208.008f}, {13, -230.3803f}}},
        {1001, -7, 13, {{-7, 126.4326f}, {-3, 86.738f}, {-1, 31.2529f}, {0, 0}, {1, -32.6528f}, {3, -100.613f}, {7, -213.221f}, {13, -243.3452f}}},
    };
    // Cases and stages are paired by index, so their order must agree; the failure messages count
    // from T1.
    for (size_t k = 0; k < 5; ++k)
    {
        const StoredCurve& curve = EndelPowerballCurves::stages[k];
        const StageCase& c = cases[k];
        EXPECT_EQ(curve.count, c.points) << k;
        EXPECT_EQ(curve.xMin, c.lo) << k;
        EXPECT_EQ(curve.xMax, c.hi) << k;
        QN::ZRB::TK::TransferCurveTable table;
        loadStoredCurve(table, curve);
        // The tolerance scales with this: the first curve swings 142.566 + 208.742 = 351.308,
        // which allows an error of about 0.035.
        const float swing = c.rows.front().y - c.rows.back().y;
        for (const Row& r : c.rows)
            EXPECT_NEAR(table.lookup(r.x), r.y, 1e-4f * swing) << "T" << k + 1 << " at " << r.x;
        // Inverting, falling everywhere, flat beyond both ends.
        float previous = table.lookup(c.lo);
        // The step is finer than the average point spacing, 16 / 1200 = 0.0133 or 20 / 1000 =
        // 0.02, so the scan does not jump over a stored interval.
        for (float x = c.lo + 0.01f; x <= c.hi; x += 0.01f)
        {
            const float y = table.lookup(x);
            EXPECT_LE(y, previous) << "T" << k + 1 << " at " << x;
            previous = y;
        }
        EXPECT_EQ(table.lookup(c.lo - 5.0f), table.lookup(c.lo)) << k;
        EXPECT_EQ(table.lookup(c.hi + 5.0f), table.lookup(c.hi)) << k;
    }
}

// The curve as the kernel loads it (a table is not copied).
struct PowerCurve
{
    QN::ZRB::TK::TransferCurveTable table;
    PowerCurve() { loadStoredCurve(table, EndelPowerballCurves::powerStage); }
};

TEST(EndelPowerballCurves, PowerStageCurveHoldsItsRowsAndFlatTop)
{
    const PowerCurve curve;
    const auto& table = curve.table;
    EXPECT_EQ(EndelPowerballCurves::powerStage.count, 926);
    // Unlike the stages this curve rises, and it is not symmetrical: it gives -0.0711 at zero
    // drive, so one half cannot be mirrored to make the other.
    const Row rows[] = {{-1.85f, -33.61715f}, {-1.0f, -27.6184f}, {-0.5f, -14.5799f}, {0.0f, -0.0711269f},
                        {0.5f, 16.4283f},     {1.0f, 30.8722f},   {1.85f, 33.61477f}};
    for (const Row& r : rows)
        EXPECT_NEAR(table.lookup(r.x), r.y, 0.005f) << r.x;
    // Flat at about +-33.62 from a drive of about 1.2 up and -1.3 down.
    EXPECT_NEAR(table.lookup(1.3f), 33.62f, 0.1f);
    EXPECT_NEAR(table.lookup(-1.4f), -33.62f, 0.1f);
}

struct PowerRead
{
    float y, reservoir, screen;
};

// Fixes the order of the lookup's three results: output, reservoir current, screen current. Both
// currents become more negative as the stage draws more.
PowerRead readPower(const SolvedNonlinearityTable& t, float drive, float v1, float v2)
{
    float o[3];
    t.lookup(drive, v1, v2, o);
    return {o[0], o[1], o[2]};
}

// The solved stage: at nominal supply it is the stored curve; its headroom and both currents follow
// the supply as stated (headroom to 1 %, currents to 2 % or 0.005 A where the value is "about").
TEST(EndelPowerballCurves, PowerTableFollowsTheSupplyAsStated)
{
    SolvedNonlinearityTable t;
    buildSolvedTable(t, EndelPowerballCurves::powerTable(), EndelPowerballCurves::reservoirAxis,
                     EndelPowerballCurves::screenAxis, EndelPowerballCurves::driveLo, EndelPowerballCurves::driveHi);
    EXPECT_EQ(t.count(), 926);
    const PowerCurve curve;
    for (float x = -1.85f; x <= 1.85f; x += 0.05f)
        EXPECT_NEAR(readPower(t, x, 410, 405).y, curve.table.lookup(x), 1e-3f) << x;

    // Scaling the stored end value by the supply would give 33.61 * 340 / 410 = 27.9, outside this
    // tolerance, so the solved table cannot be replaced by a scaled curve.
    EXPECT_NEAR(readPower(t, 1.85f, 340, 335).y, 27.5f, 0.3f);
    EXPECT_NEAR(readPower(t, -1.85f, 340, 335).y, -27.5f, 0.3f);
    EXPECT_NEAR(readPower(t, 1.85f, 480, 475).y, 39.7f, 0.4f);
    EXPECT_NEAR(readPower(t, -1.85f, 480, 475).y, -39.7f, 0.4f);

    struct Case
    {
        float v1, v2, drive;
        float reservoir, screen, tolerance;
    };
    // Each tolerance is sized on the reservoir current and reused for the screen: 2 % of 0.451 is
    // 0.009. With no drive the current fades out as the supply falls, from 0.267 at 480 to 0.0933
    // at 410 and about zero at 340.
    const Case cases[] = {{410, 405, 0.0f, -0.0933f, -0.00372f, 0.002f},  {410, 405, 1.85f, -0.382f, -0.1f, 0.008f},
                          {480, 475, 0.0f, -0.267f, -0.0114f, 0.005f},    {480, 475, 1.85f, -0.451f, -0.12f, 0.009f},
                          {340, 335, 0.0f, 0.0f, 0.0f, 0.005f}};
    for (const Case& c : cases)
    {
        const PowerRead r = readPower(t, c.drive, c.v1, c.v2);
        EXPECT_NEAR(r.reservoir, c.reservoir, c.tolerance) << c.v1 << " " << c.drive;
        EXPECT_NEAR(r.screen, c.screen, c.tolerance) << c.v1 << " " << c.drive;
    }
}
} // namespace
