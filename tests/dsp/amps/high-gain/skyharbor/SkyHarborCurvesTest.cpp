/*
 * Holds eight stored triode curves to reference points by loading each into a lookup table and
 * reading it back. The case list pairs a curve with its expected values, and one loop takes every
 * case through the same steps: load, both ends, points, slope at 0, then a walk across the range.
 * A new curve needs only a new entry in the list.
 */
#include "dsp/amps/high-gain/skyharbor/SkyHarborCurves.h"

#include "dsp/blocks/filters/TransferCurveTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
struct Point
{
    float x, y;
};

// The curve is held by reference, so it must outlive the case; the points are the case's own copy.
struct CurveCase
{
    const char* name;
    const StoredCurve& curve;
    std::vector<Point> points;
    // Left empty, the slope check is skipped for that curve and the other checks still run.
    std::optional<float> slopeAtZero;
};

// Inputs ascend and outputs fall through {0, 0}, so positive inputs give negative outputs.
const CurveCase cases[] = {
    {"20H first",
     SkyHarborCurves::jca20hFirst,
     {{-6, 133.44f},
      {-4, 130.04f},
      {-2, 82.515f},
      {-1, 43.625f},
      {0, 0},
      {1, -46.798f},
      {2, -94.472f},
      {3, -104.72f},
      {4, -107.99f},
      {6, -112.81f}},
     -45.425f},
    {"20H second",
     SkyHarborCurves::jca20hSecond,
     {{-6, 74.699f},
      {-2, 46.33f},
      {-1, 24.485f},
      {0, 0},
      {1, -25.877f},
      {3, -79.577f},
      {6, -151.2f},
      {8, -180.09f},
      {12, -192.08f}},
     -25.161f},
    {"20H third",
     SkyHarborCurves::jca20hThird,
     {{-6, 52.562f},
      {-2, 38.089f},
      {-1, 21.257f},
      {0, 0},
      {1, -28.797f},
      {3, -88.843f},
      {6, -159.16f},
      {8, -177.22f},
      {12, -182.62f}},
     -26.19f},
    {"100H first",
     SkyHarborCurves::jca100hFirst,
     {{-5, 171.07f},
      {-3, 128.37f},
      {-2, 87.13f},
      {-1, 44.101f},
      {0, 0},
      {1, -44.676f},
      {2, -88.702f},
      {3, -125.28f},
      {4, -145.22f},
      {5, -151.84f},
      {7, -154.81f}},
     -44.477f},
    {"100H second",
     SkyHarborCurves::jca100hSecond,
     {{-5, 94.754f},
      {-2, 48.782f},
      {-1, 24.754f},
      {0, 0},
      {1, -25.274f},
      {3, -76.907f},
      {5, -129.4f},
      {7, -181.03f},
      {9, -220.16f},
      {11, -226.81f}},
     std::nullopt},
    {"100H third",
     SkyHarborCurves::jca100hThird,
     {{-5, 3.7348f},
      {-2, 1.8587f},
      {-1, 0.94142f},
      {0, 0},
      {1, -0.95487f},
      {3, -2.8368f},
      {4, -3.4517f},
      {5, -3.5679f},
      {7, -3.6011f}},
     std::nullopt},
    {"100H drive first",
     SkyHarborCurves::jca100hDriveFirst,
     {{-5, 107.67f},
      {-2, 54.756f},
      {-1, 27.813f},
      {0, 0},
      {1, -28.438f},
      {3, -86.599f},
      {5, -145.44f},
      {7, -200.48f},
      {9, -221.63f},
      {11, -223.72f}},
     std::nullopt},
    {"100H drive second",
     SkyHarborCurves::jca100hDriveSecond,
     {{-5, 1.0141f},
      {-3, 1.0141f},
      {-1.5f, 1.0141f},
      {-1, 0.66366f},
      {0, 0},
      {1, -0.67241f},
      {3, -2.0285f},
      {5, -3.3925f},
      {7, -4.7613f},
      {9, -6.1335f},
      {11, -7.5082f}},
     std::nullopt},
};
} // namespace

// Every triode curve of both heads passes the points it is given, meets its slope at 0 within 1 % (0.1 dB
// of small-signal gain) where one is given, never rises, holds its first value below its range and goes
// on with its stated slope above it.
TEST(SkyHarborCurves, PassTheirPointsFallAndContinueWithTheirSlopes)
{
    for (const CurveCase& c : cases)
    {
        TK::TransferCurveTable table;
        loadStoredCurve(table, c.curve);
        // Exact equality, because below the range the first value is held, not extrapolated.
        EXPECT_EQ(table.lookup(c.curve.xMin - 50.0f), table.lookup(c.curve.xMin)) << c.name;
        EXPECT_NEAR(table.lookup(c.curve.xMax + 2.0f) - table.lookup(c.curve.xMax), 2.0f * c.curve.slopeAbove,
                    1e-4f)
            << c.name;
        // The tolerance is relative with a small floor: 133.44 may miss by about 0.01335, while
        // the point at 0 still has 1e-5 for rounding.
        for (const Point& p : c.points)
            EXPECT_NEAR(table.lookup(p.x), p.y, 1e-4f * std::fabs(p.y) + 1e-5f) << c.name << " at " << p.x;
        if (c.slopeAtZero)
        {
            // A central difference across 0, 0.1 wide; a slope of -45.425 may be off by about
            // 0.454.
            EXPECT_NEAR((table.lookup(0.05f) - table.lookup(-0.05f)) / 0.1f, *c.slopeAtZero,
                        0.01f * std::fabs(*c.slopeAtZero))
                << c.name;
        }
        // The count includes both ends, so there is one interval fewer than there are points.
        const float step = (c.curve.xMax - c.curve.xMin) / float(c.curve.count - 1);
        // Equal neighbours pass, which flat stretches need, such as 1.0141 from -5 to -1.5 in
        // "100H drive second". The first rise ends the whole test, so it is reported once.
        for (float x = c.curve.xMin; x < c.curve.xMax; x += step)
            ASSERT_LE(table.lookup(x + step), table.lookup(x)) << c.name << " rises at " << x;
        table.release();
    }
}
