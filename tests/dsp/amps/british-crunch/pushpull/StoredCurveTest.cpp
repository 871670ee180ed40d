/*
 * Loads each stored triode curve into a lookup table and compares what the table returns with the
 * numbers written out here, so the stored samples, the loader and the lookup are checked together.
 * Each curve goes through its listed points first, then one step past either end, then, where a
 * minimum is given, a scan for its lowest value.
 */
#include "dsp/amps/framework/StoredCurve.h"

#include "dsp/amps/british-crunch/pushpull/BritValvePreCurves.h"
#include "dsp/amps/british-crunch/pushpull/RedPigCurves.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

// Every triode curve of the two heads passes its printed values (to the digits printed), continues by
// its end slopes outside its range and has its printed minimum.
TEST(StoredCurve, TheTriodeCurvesPassTheirPrintedValues)
{
    struct Point
    {
        double x, y;
    };
    struct Curve
    {
        const StoredCurve& curve;
        std::vector<Point> points;
        double minimum; // 0: falls to its upper end
    };
    const Curve curves[] = {
        {RedPigCurves::brightCurve,
         {{-5, 65.49}, {-2, 40.61}, {-1, 21.27}, {0, 0}, {1, -22.42}, {2, -45.59}, {4, -93.26}, {7, -133.53}},
         0.0},
        {RedPigCurves::normalCurve,
         {{-5, 115.85}, {-2, 76.79}, {-1, 40.91}, {0, 0}, {1, -43.65}, {2, -80.12}, {5, -90.71}},
         0.0},
        {RedPigCurves::thirdCurve, {{-5, 78.56}, {-2, 59.97}, {-1, 36.17}, {0, 0}, {1, -42.66}, {2, -57.87}}, 0.0},
        {BritValvePreCurves::firstCurve,
         {{-4, 34.07}, {-2, 31.97}, {-1, 18.87}, {0, 0}, {1, -20.8}, {2, -42.46}, {5, -96.19}, {10, -112.6},
          {15, -112.2}},
         -112.83},
        {BritValvePreCurves::secondCurve,
         {{-4, 36.29}, {-2, 34.14}, {-1, 20.25}, {0, 0}, {1, -22.38}, {2, -45.69}, {5, -98.79}, {10, -111.3},
          {15, -110.7}},
         -111.44},
        {BritValvePreCurves::postClipCurve,
         {{-4, 90.19}, {-2, 76.64}, {-1, 42.04}, {0, 0}, {1, -25.33}, {2, -31.1}, {5, -33.98}, {10, -33.05},
          {15, -31.09}},
         -34.01},
    };
    for (const Curve& c : curves)
    {
        TK::TransferCurveTable table;
        loadStoredCurve(table, c.curve);
        // The values have at most two decimals, so rounding accounts for up to 0.005 and the bound
        // leaves 0.001 for the table: 65.49 accepts about 65.484 to 65.496.
        for (const Point& p : c.points)
            EXPECT_NEAR(table.lookup(float(p.x)), p.y, 0.006) << c.curve.count << " at " << p.x;
        // One whole unit of x past each end, so the expected change is the end slope itself:
        // subtracted going down, added going up.
        const float below = c.curve.xMin - 1.0f, above = c.curve.xMax + 1.0f;
        EXPECT_NEAR(table.lookup(below), table.lookup(c.curve.xMin) - c.curve.slopeBelow, 1e-4);
        EXPECT_NEAR(table.lookup(above), table.lookup(c.curve.xMax) + c.curve.slopeAbove, 1e-4);
        if (c.minimum == 0.0) continue;
        float lowest = 0.0f;
        // Dividing by count - 1 puts the first step on xMin and the last on xMax. The minimum can
        // lie between listed points: postClipCurve has -33.98 at 5 and -33.05 at 10, but bottoms
        // at -34.01.
        for (int i = 0; i < c.curve.count; ++i)
            lowest = std::min(lowest, table.lookup(c.curve.xMin + (c.curve.xMax - c.curve.xMin) * float(i) /
                                                                float(c.curve.count - 1)));
        EXPECT_NEAR(lowest, c.minimum, 0.006) << c.curve.count;
        table.release();
    }
}
