#include "dsp/blocks/filters/GridIndexedCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace TK = QN::ZRB::TK;

namespace
{
constexpr int points = 501;

// A port-like curve, flat then steep, sheared by r: its cells crowd where it is flat and spread where
// it is steep.
void build(TK::BreakpointTable& table, float r)
{
    float values[points];
    for (int i = 0; i < points; ++i)
        values[i] = i < 100 ? 0.0f : -1e-3f * float((i - 100) * (i - 100));
    table.setUniformValues(values, points, -5.0f, 2.0f, 0.0f, -0.8f);
    table.applySeriesResistance(r);
}

// Slow and fast swings over the curve and past both ends, every point, reads just either side of them,
// and what lies beyond the ends.
std::vector<float> reads(const TK::BreakpointTable& table)
{
    std::vector<float> xs;
    const float mid = 0.5f * (table.entries[0].x + table.entries[points - 1].x);
    const float half = 0.6f * (table.entries[points - 1].x - table.entries[0].x);
    for (int k = 0; k < 3000; ++k)
        xs.push_back(mid + half * std::sin(0.004f * float(k)));
    for (int k = 0; k < 400; ++k)
        xs.push_back(mid + half * std::sin(0.9f * float(k)));
    for (int i = 0; i < points; ++i)
        for (float x : {table.entries[i].x, std::nextafter(table.entries[i].x, -1e30f),
                        std::nextafter(table.entries[i].x, 1e30f)})
            xs.push_back(x);
    const float inf = std::numeric_limits<float>::infinity();
    for (float x : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e30f, -1e30f})
        xs.push_back(x);
    return xs;
}
} // namespace

// Eight at a time and one by one, a read is the table's own line on x's cell, to float rounding (far
// below what a listener could tell), beyond its ends too: unsheared, sheared lightly and hard, and on a
// grid with room for fewer steps than its shortest cell needs, whose steps hold several points.
TEST(GridIndexedCurve, ReadsAsTheTableEverywhere)
{
    struct Case
    {
        float shear;
        int room;
    };
    for (const Case c :
         {Case{0.0f, 4 * points}, Case{2.0f, 4 * points}, Case{40.0f, 4 * points}, Case{40.0f, points / 4}})
    {
        SCOPED_TRACE(testing::Message() << "shear " << c.shear << " room " << c.room);
        TK::BreakpointTable table;
        build(table, c.shear);
        TK::GridIndexedCurve curve;
        curve.allocate(points, c.room);
        curve.index(table);
        const std::vector<float> xs = reads(table);
        for (int length : {1, 7, 8, 61, 256})
        {
            std::vector<float> out(xs.size());
            for (size_t start = 0; start < xs.size(); start += size_t(length))
            {
                const int count = int(std::min(xs.size() - start, size_t(length)));
                curve.process(xs.data() + start, out.data() + start, count);
            }
            for (size_t k = 0; k < xs.size(); ++k)
            {
                const float expected = table.lookup(xs[k]);
                const float tolerance = 1e-5f * (1.0f + std::fabs(expected));
                ASSERT_NEAR(expected, out[k], tolerance) << "x " << xs[k] << " blocks of " << length;
                ASSERT_NEAR(expected, curve.lookup(xs[k]), tolerance) << "x " << xs[k];
            }
        }
    }
}

// A new shear indexed again reads the new curve, as the tone network's knobs reshear its port.
TEST(GridIndexedCurve, ReadsANewShearOnceIndexedAgain)
{
    TK::BreakpointTable table;
    build(table, 2.0f);
    TK::GridIndexedCurve curve;
    curve.allocate(points, 4 * points);
    curve.index(table);
    table.applySeriesResistance(10.0f);
    curve.index(table);
    for (float x : reads(table))
        ASSERT_NEAR(table.lookup(x), curve.lookup(x), 1e-5f * (1.0f + std::fabs(table.lookup(x)))) << x;
}
