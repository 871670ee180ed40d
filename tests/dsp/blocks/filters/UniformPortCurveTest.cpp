#include "dsp/blocks/filters/UniformPortCurve.h"

#include "dsp/blocks/filters/DiodeCurrent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace TK = QN::ZRB::TK;

namespace
{
// A diode pair's current table over +-1 V, sheared by r, and its even samples at twice its points.
struct ShearedDiodes
{
    TK::BreakpointTable table;
    TK::TransferCurveTable output; // a soft curve of the port voltage
    TK::UniformPortCurve curve;
    float r;

    explicit ShearedDiodes(float selfCoupling, bool withOutput) : r(selfCoupling)
    {
        table.allocateUniform(1999, -1.0f, 1.0f);
        TK::fillAntiparallelDiodeCurve(table, 3, 0.0f, 0.0f);
        table.applySeriesResistance(r);
        output.allocate(801, -1.0f, 1.0f);
        output.fillArctangent(0.5f, 0.5f);
        curve.allocate(2 * table.count - 1);
        curve.sample(table, r, withOutput ? &output : nullptr);
    }
};
} // namespace

// Inside the sheared range a read is the table's value to a small share of its full scale (the samples
// are 80 dB finer than the -60 dB a listener could tell), and so is its output of the port voltage;
// beyond the ends, however far, both follow the table's straight continuation to float rounding. No
// shear, a light one and a circuit's.
TEST(UniformPortCurve, ReadsTheShearedTableInsideAndAlongItsEnds)
{
    for (const float r : {0.0f, -20.0f, -218.5f})
        for (const bool withOutput : {false, true})
        {
            const ShearedDiodes d(r, withOutput);
            const float lo = d.table.entries[0].x, hi = d.table.entries[d.table.lastIndex].x;
            float fullScale = 0.0f;
            for (int k = 0; k < d.table.count; ++k)
                fullScale = std::max(fullScale, std::abs(d.table.entries[k].y));
            const auto expectedOutput = [&](float open, float port)
            {
                const float v = open + r * port;
                return withOutput ? d.output.lookup(v) : v;
            };
            for (int k = 0; k <= 20000; ++k)
            {
                const float open = lo + (hi - lo) * float(k) / 20000.0f;
                const TK::UniformPortCurve::Read read = d.curve.read(open);
                const float port = d.table.lookup(open);
                ASSERT_NEAR(read.port, port, 1e-4f * fullScale) << "r " << r << " at " << open;
                ASSERT_NEAR(read.output, expectedOutput(open, port), 1e-4f * (std::abs(hi - lo) + 1.0f))
                    << "r " << r << " at " << open;
            }
            for (const float beyond : {1e-3f, 1.0f, 100.0f, 1e6f})
                for (const float open : {lo - beyond, hi + beyond})
                {
                    const TK::UniformPortCurve::Read read = d.curve.read(open);
                    const float port = d.table.lookup(open);
                    EXPECT_NEAR(read.port, port, 1e-6f * (std::abs(port) + 1.0f))
                        << "r " << r << " at " << open;
                    const float output = expectedOutput(open, port);
                    EXPECT_NEAR(read.output, output, 1e-6f * (std::abs(output) + 1.0f))
                        << "r " << r << " at " << open;
                }
        }
}

// NaN reads the table's first point, as the table does, and the infinities read finite port values.
TEST(UniformPortCurve, NaNAndInfinitiesReadAsTheTableDoes)
{
    const ShearedDiodes d(-218.5f, true);
    EXPECT_EQ(d.curve.read(std::numeric_limits<float>::quiet_NaN()).port, d.table.entries[0].y);
    for (const float open : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
    {
        EXPECT_TRUE(std::isfinite(d.curve.read(open).port)) << open;
        EXPECT_EQ(d.curve.read(open).port, d.table.lookup(open)) << open;
    }
}
