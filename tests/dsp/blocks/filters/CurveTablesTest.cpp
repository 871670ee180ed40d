/*
 * Checks piecewise-linear curve tables against values worked out by hand, against the formulas
 * that fill them, and against one another. The uniform, breakpoint, rounded and shared-grid tables
 * go through the same stages: build from points or a formula, read inside the range, then read
 * past the ends on straight end lines. The scalar read is the reference, and the vector,
 * double-precision and cell-remembering reads are compared with it, mostly for exact equality.
 * Infinite and NaN arguments are included because a read must turn them into a valid index too.
 * The diode, tube and sample buffer tests then cover the code that fills or stores such data.
 */
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/CurveLines.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/filters/TubeCurveTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN(),
                inf = std::numeric_limits<float>::infinity();
} // namespace

TEST(TransferCurveTable, LookupInsideAndBeyondTheRange)
{
    const float values[] = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
    TransferCurveTable t;
    EXPECT_FALSE(t.built);
    // Five values over [-1, 1] lie 0.5 apart, so scale is 4 / 2 = 2 cells per unit. The last two
    // arguments are the slopes of the lines that continue the curve below and above the range.
    t.setTable(values, 5, -1.0f, 1.0f, 2.0f, -3.0f);
    ASSERT_TRUE(t.built);
    EXPECT_EQ(4, t.lastIndex);
    EXPECT_FLOAT_EQ(2.0f, t.scale);
    // At 0.25 the position is (0.25 + 1) * 2 = 2.5, halfway between the values 0 and -1, hence
    // -0.5. Past the ends the slopes take over: -1.5 gives 0 + 2 * (-0.5) = -1, and 1.5 gives 0 -
    // 3 * 0.5 = -1.5.
    struct Case
    {
        float x, y;
    } cases[] = {{0.25f, -0.5f}, {-0.75f, 0.5f},     {1.0f, 0.0f},  {-1.5f, -1.0f},
                 {-1.0f, 0.0f},  {-1.001f, -0.002f}, {1.5f, -1.5f}, {0.5f, -1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.y, t.lookup(c.x), 1e-6f) << c.x;

    float buffer[] = {0.25f, -0.75f, -1.5f};
    // Input and output are the same array, so each sample must be read before its result is
    // written over it.
    t.process(buffer, buffer, 3);
    EXPECT_NEAR(-0.5f, buffer[0], 1e-6f);
    EXPECT_NEAR(0.5f, buffer[1], 1e-6f);
    EXPECT_NEAR(-1.0f, buffer[2], 1e-6f);
}

// Four (and eight, also read on the end lines in the same pass) values inside the range, and groups with
// values beyond either end, infinite or NaN among them.
TEST(TransferCurveTable, FourOrEightValuesAtOnceGiveTheOneValueReads)
{
    const float values[] = {0.0f, 1.0f, 0.25f, -1.0f, 0.5f};
    TransferCurveTable t;
    t.setTable(values, 5, -1.0f, 1.0f, 2.0f, -3.0f);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Float4 groups[] = {{-0.9f, -0.2f, 0.3f, 0.99f}, {-1.0f, 0.999f, 0.0f, 0.5f}, {-1.5f, 0.1f, 1.0f, 2.0f},
                             {nan, 0.2f, -inf, inf},      {3.0f, 4.0f, 5.0f, -7.0f}};
    for (const Float4& x : groups)
    {
        const Float4 got = t.lookup(x);
        // Exact equality also requires a number from the NaN lane, since a NaN result would
        // compare unequal even to itself.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(got[k], t.lookup(x[k])) << x[k];
    }
    // Each group is paired once with a group wholly inside the range and once with one holding NaN
    // and both infinities, so out-of-range lanes in one half must not disturb the other half.
    for (const Float4& x : groups)
        for (const Float4& y : {groups[0], groups[3]})
        {
            const Simd::Float8 both{x[0], x[1], x[2], x[3], y[0], y[1], y[2], y[3]};
            for (const Simd::Float8 got : {t.lookup(both), t.lookupEverywhere(both)})
                for (int k = 0; k < 4; ++k)
                {
                    EXPECT_EQ(got[k], t.lookup(x[k])) << x[k];
                    EXPECT_EQ(got[k + 4], t.lookup(y[k])) << y[k];
                }
        }
}

TEST(TransferCurveTable, EveryFloatReadsInsideTheTable)
{
    const float values[] = {-2.0f, 1.0f, 0.0f, 3.0f, 5.0f};
    TransferCurveTable flat, sloped;
    flat.setTable(values, 5, -1.0f, 1.0f, 0.0f, 0.0f);
    sloped.setTable(values, 5, -1.0f, 1.0f, 0.5f, 0.25f);
    // NaN reads the first point. An infinity reads as the largest finite float, 3.4028235e38,
    // because a zero end slope times a true infinity would give NaN instead of the end value. For
    // 1e5 on the sloped table the result is 5 + 0.25 * 99999 = 25004.75.
    struct Case
    {
        float x, flat, sloped;
    } cases[] = {{notANumber, -2.0f, -2.0f},
                 {inf, 5.0f, 5.0f + 0.25f * 3.4028235e38f},
                 {-inf, -2.0f, -2.0f - 0.5f * 3.4028235e38f},
                 {1e30f, 5.0f, 2.5e29f},
                 {-1e30f, -2.0f, -5e29f},
                 {1e5f, 5.0f, 5.0f + 0.25f * (1e5f - 1.0f)},
                 {-1e5f, -2.0f, -2.0f - 0.5f * (1e5f - 1.0f)}};
    for (const auto& c : cases)
    {
        // With zero end slopes the end value must come back untouched, so the comparison is exact.
        // The sloped reads carry the rounding of a product and a sum.
        EXPECT_EQ(flat.lookup(c.x), c.flat) << c.x;
        EXPECT_FLOAT_EQ(sloped.lookup(c.x), c.sloped) << c.x;
    }
}

TEST(TransferCurveTable, AllocateFillAndRelease)
{
    TransferCurveTable t;
    t.allocate(11, 0.0f, 100.0f);
    EXPECT_EQ(0.0f, t.table[5]);
    t.allocate(101, 0.0f, 100.0f); // frees the first array
    const float exponent = 1.5f;
    // The slope above is the curve's own at the end: the derivative of x^1.5 at 100 is 1.5 *
    // sqrt(100) = 15, so reads past the table leave along the tangent without a kink.
    t.fillPower(exponent, 0.0f, 15.0f);
    EXPECT_EQ(0.0f, t.table[0]);
    EXPECT_NEAR(1000.0f, t.table[100], 1e-3f);
    EXPECT_NEAR(std::pow(50.0f, 1.5f), t.lookup(50.0f), 1e-3f);
    EXPECT_FLOAT_EQ(15.0f, t.slopeAbove);

    t.allocate(201, -10.0f, 10.0f);
    t.fillArctangent(1.0f, 0.0f);
    EXPECT_NEAR(std::atan(-10.0f), t.table[0], 1e-6f);
    // The points are 0.1 apart, so 3.05 falls midway between two of them. The straight line there
    // misses the arctangent by less than 1e-4, well within the tolerance.
    EXPECT_NEAR(std::atan(3.05f), t.lookup(3.05f), 1e-3f);

    t.release();
    EXPECT_FALSE(t.built);
    EXPECT_EQ(nullptr, t.table);
    EXPECT_EQ(0, t.count);
    // A second release must do nothing, which the cleared pointer and count from the first one
    // allow.
    t.release();
}

// The double-held table reads, value and slope, exactly as a float table of the same points read in
// double: inside, on the points, at both ends, beyond them, at the infinities and at NaN.
TEST(RoundedCurveTable, ReadsAsTheSameFloatTableReadInDouble)
{
    constexpr int n = 201;
    constexpr float lo = -3.0f, hi = 7.3f, below = 0.25f, above = 1.7f;
    const auto y = [](double x) { return std::sin(x) + 0.1 * x * x; };
    RoundedCurveTable rounded;
    rounded.build(n, lo, hi, below, above, y);
    // The reference points are computed in double and rounded to float only when stored. The
    // rounded table must hold these same rounded values for the exact comparisons below to pass.
    std::vector<float> points(n);
    for (int k = 0; k < n; ++k)
        points[size_t(k)] = float(y(double(lo) + (double(hi) - double(lo)) * k / (n - 1)));
    TransferCurveTable plain;
    plain.setTable(points.data(), n, lo, hi, below, above);
    ASSERT_TRUE(rounded.built);

    const double step = (double(hi) - double(lo)) / (n - 1), nan = notANumber;
    // The offsets of 1e-9 are finer than the float spacing at either end (about 2.4e-7 near -3),
    // so these reads count as outside only if the range is compared in double.
    std::vector<double> xs = {lo, hi, double(lo) - 1e-9, double(hi) + 1e-9, -50.0, 50.0, -inf, inf, nan, 0.0};
    // The sweep runs 0.5 past both ends in steps of about 0.0113, against cells of 0.0515, so each
    // cell is read at several places.
    for (int k = 0; k < 997; ++k)
        xs.push_back(double(lo) - 0.5 + (double(hi) - double(lo) + 1.0) * k / 996.0);
    for (int k = 0; k < n; k += 17)
        xs.push_back(double(lo) + step * k);
    for (const double x : xs)
    {
        // The two slopes start at different values, so a read that failed to write its slope would
        // show up as a mismatch.
        double slope = -1.0, expectedSlope = -2.0;
        EXPECT_EQ(rounded.lookupWithSlope(x, slope), plain.lookupWithSlope(x, expectedSlope)) << x;
        EXPECT_EQ(slope, expectedSlope) << x;
    }

    rounded.release();
    EXPECT_FALSE(rounded.built);
    EXPECT_EQ(rounded.count, 0);
}

// Curves on one grid read by their pieces' lines give each table's own read, inside the range, at its
// ends and beyond them on each curve's end lines, but for the rounding of a line's intercept form; the
// slopes are the tables' own off the cells' ends (on an end either side's holds, whose lines meet there).
// A single curve read at two points gives each point's read.
TEST(CurveLines, ReadAsEachTableAlone)
{
    constexpr int n = 101;
    constexpr float lo = -0.5f, hi = 1.5f;
    RoundedCurveTable a, b, c;
    a.build(n, lo, hi, 0.0f, 2.0f, [](double x) { return std::exp(x); });
    b.build(n, lo, hi, -1.0f, 0.5f, [](double x) { return -x * x; });
    c.build(n, lo, hi, 3.0f, 0.0f, [](double x) { return std::sin(3.0 * x); });
    // Three curves fill the first three of four lanes. The unused fourth must read as zero, which
    // is checked below.
    CurveLines<4> lines;
    lines.build({&a, &b, &c});
    CurveLines<1> single;
    single.build({&b});
    const double step = (double(hi) - double(lo)) / (n - 1);
    // The points are 0.02 apart, so 0.0 is point 25 of the grid and counts as a cell end. There
    // the lines on both sides agree in value but not in slope, and rounding may pick either.
    const struct
    {
        double x;
        bool onCellEnd;
    } cases[] = {{double(lo), true},
                 {double(hi), true},
                 {double(lo) + 37.25 * step, false},
                 {double(lo) + 99.5 * step, false},
                 {double(lo) - 1e-9, false},
                 {double(hi) + 1e-9, false},
                 {-4.0, false},
                 {9.0, false},
                 {0.0, true}};
    const RoundedCurveTable* tables[] = {&a, &b, &c};
    for (const auto& k : cases)
    {
        CurveLines<4>::Lanes slopes;
        const CurveLines<4>::Lanes values = lines.read(k.x, slopes);
        for (int lane = 0; lane < 3; ++lane)
        {
            double slope;
            const double expected = tables[lane]->lookupWithSlope(k.x, slope);
            // A line held as intercept plus slope times x loses accuracy in proportion to the size
            // of that product, even where the sum is small. The tolerance therefore grows with
            // both the value and the product.
            EXPECT_NEAR(values[lane], expected, 1e-14 * (std::abs(expected) + std::abs(slope * k.x)))
                << k.x << " " << lane;
            if (!k.onCellEnd)
            {
                EXPECT_EQ(slopes[lane], slope) << k.x << " " << lane;
            }
        }
        EXPECT_EQ(values[3], 0.0);
        CurveLines<1>::Pair pairSlopes;
        // The single set holds the curve that is lane 1 of the larger one, so the results are
        // compared with that lane. The second point, 9.0, is past the end: -2.25 + 0.5 * 7.5 =
        // 1.5.
        const CurveLines<1>::Pair pair = single.readPair(k.x, 9.0, pairSlopes);
        EXPECT_EQ(pair[0], values[1]) << k.x;
        EXPECT_EQ(pairSlopes[0], slopes[1]) << k.x;
        // This read overwrites slopes, so it has to follow the slope comparison above.
        EXPECT_EQ(pair[1], lines.read(9.0, slopes)[1]);
    }
    CurveLines<4>::Lanes slopes;
    EXPECT_TRUE(std::isnan(lines.read(std::nan(""), slopes)[0])); // read, not out of the array
}

TEST(BreakpointTable, LookupByBinarySearch)
{
    // The array alternates x and y, and the count passed below is of points, not of floats.
    const float pairs[] = {0.0f, 0.0f, 1.0f, 1.0f, 3.0f, 5.0f};
    BreakpointTable t;
    t.setPoints(pairs, 3, 0.5f, 2.0f);
    EXPECT_TRUE(t.built);
    EXPECT_EQ(0.0f, t.xMin);
    EXPECT_EQ(3.0f, t.xMax);
    struct Case
    {
        // At 2 the cell from 1 to 3 gives 1 + (5 - 1) * (2 - 1) / (3 - 1) = 3. At 4 the upper end
        // line gives 5 + 2 * 1 = 7.
        float x, y;
    } cases[] = {{2.0f, 3.0f}, {-1.0f, -0.5f}, {4.0f, 7.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.y, t.lookup(c.x)) << c.x;
}

TEST(BreakpointTable, EveryFloatReadsInsideTheTable)
{
    const float pairs[] = {0.0f, 1.0f, 1.0f, 2.0f, 3.0f, 5.0f};
    BreakpointTable flat, sloped;
    flat.setPoints(pairs, 3, 0.0f, 0.0f);
    sloped.setPoints(pairs, 3, 0.5f, 0.25f);
    struct Case
    {
        // The same rules as for the uniform table: NaN reads the first point's value and an
        // infinity reads as the largest finite float.
        float x, flat, sloped;
    } cases[] = {{notANumber, 1.0f, 1.0f},
                 {inf, 5.0f, 5.0f + 0.25f * 3.4028235e38f},
                 {-inf, 1.0f, 1.0f - 0.5f * 3.4028235e38f},
                 {1e30f, 5.0f, 2.5e29f},
                 {-1e30f, 1.0f, -5e29f}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(flat.lookup(c.x), c.flat) << c.x;
        EXPECT_FLOAT_EQ(sloped.lookup(c.x), c.sloped) << c.x;
    }
}

TEST(BreakpointTable, UniformPointsAndSeriesResistance)
{
    const float values[] = {0.0f, 1.0f, 4.0f, 9.0f, 16.0f};
    BreakpointTable t;
    t.setUniformValues(values, 5, -2.0f, 2.0f, 0.5f, 0.25f);
    EXPECT_EQ(-2.0f, t.entries[0].x);
    EXPECT_EQ(2.0f, t.entries[4].x);
    EXPECT_FLOAT_EQ(2.5f, t.lookup(-0.5f));

    // Each abscissa moves to x0 - r * y, so the points -2, -1, 0, 1, 2 become -2, -1.1, -0.4, 0.1,
    // 0.4. An end line of slope s becomes one of slope s / (1 - r * s): 0.5 turns into 0.5 / 0.95,
    // about 0.526.
    t.applySeriesResistance(0.1f);
    EXPECT_FLOAT_EQ(2.0f - 1.6f, t.entries[4].x);
    EXPECT_FLOAT_EQ(-1.0f - 0.1f, t.entries[1].x);
    EXPECT_FLOAT_EQ(0.5f / (1.0f - 0.05f), t.slopeBelow);
    EXPECT_FLOAT_EQ(0.25f / (1.0f - 0.025f), t.slopeAbove);
    // The sheared points keep their values, and reads between them follow the sheared cells.
    EXPECT_FLOAT_EQ(2.5f, t.lookup(0.5f * (t.entries[1].x + t.entries[2].x)));
    // Midway between 0.1 and 0.4 the read is midway between 9 and 16, so the sheared abscissas are
    // the ones searched.
    EXPECT_FLOAT_EQ(12.5f, t.lookup(0.5f * (t.entries[3].x + t.entries[4].x)));

    // The shear is applied to the original abscissas and slopes, not to the last sheared ones, so
    // a resistance of zero restores the table exactly and repeated calls do not add up.
    t.applySeriesResistance(0.0f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.entries[i].x0, t.entries[i].x);
    EXPECT_EQ(0.5f, t.slopeBelow);
    EXPECT_EQ(0.25f, t.slopeAbove);

    t.release();
    EXPECT_FALSE(t.built);
    t.release();
}

TEST(BreakpointTable, ReadNearAPreviousCellGivesTheSearchedValue)
{
    // A sheared port-like curve: non-uniform abscissas, flat then steep.
    constexpr int n = 501;
    float values[n];
    for (int i = 0; i < n; ++i)
        values[i] = i < 100 ? 0.0f : 1e-5f * float((i - 100) * (i - 100));
    BreakpointTable t;
    t.setUniformValues(values, n, -50.0f, 450.0f, 0.0f, 0.0f);
    // The values rise by at most about 0.008 per step of 1, so the shear narrows the steepest
    // cells only to about 0.9976 and the abscissas stay in rising order, as the search needs.
    t.applySeriesResistance(0.3f);
    std::vector<float> xs;
    for (int k = 0; k < 4000; ++k) // a slow swing over the whole curve and past both ends
        xs.push_back(200.0f + 300.0f * std::sin(0.003f * float(k)));
    for (int i = 0; i < n; i += 7) // exactly on breakpoints, upwards and downwards
        xs.push_back(t.entries[i].x);
    for (int i = n - 1; i >= 0; i -= 11)
        xs.push_back(t.entries[i].x);
    for (float x : {t.entries[n - 1].x, t.entries[0].x, 300.0f, notANumber, 10.0f, inf, -inf, 420.0f, -1e30f})
        xs.push_back(x);          // jumps across the table and reads that leave the cell alone
    for (int k = 0; k < 400; ++k) // a fast swing, tens of cells a read
        xs.push_back(200.0f + 300.0f * std::sin(0.3f * float(k)));
    // The last start, n - 1, is a point but not a cell, since cells run from 0 to n - 2. The first
    // read must bring it back into range.
    for (int start : {0, n / 2, n - 1})
    {
        // Each method carries its own cell from read to read. Both must give the searched value
        // and also end on the same cell, so that either can continue from the other's.
        int32_t cell = start, galloping = start;
        for (float x : xs)
        {
            ASSERT_EQ(t.lookup(x), t.lookupNear(x, cell)) << x << " from " << start;
            ASSERT_EQ(t.lookup(x), t.lookupGalloping(x, galloping)) << x << " from " << start;
            ASSERT_EQ(cell, galloping);
            ASSERT_GE(cell, 0);
            ASSERT_LT(cell, n - 1);
            ASSERT_EQ(t.lookup(x), t.lookupFromGrid(x)) << x;
        }
    }
    // Unsheared, the points uniform again.
    t.applySeriesResistance(0.0f);
    for (float x : xs)
        ASSERT_EQ(t.lookup(x), t.lookupFromGrid(x)) << x;
}

TEST(DiodeCurrent, PresetsAndSeriesResistance)
{
    // The negative start shows that the call writes the resistance. The pointer is optional, and
    // the reads below leave it out.
    float rs = -1.0f;
    EXPECT_EQ(0.0f, diodeCurrent(0, 0.0f, &rs)); // the breakdown term underflows to 0
    EXPECT_FLOAT_EQ(0.042f, rs);
    // The exponential is about 59200, so the current is about 1.51e-4 A. At -0.5 V it vanishes and
    // only the saturation current, -2.55e-9 A, remains.
    EXPECT_NEAR(2.55e-9 * (std::exp(0.5 / 0.0455) - 1.0), diodeCurrent(0, 0.5f), 1e-3 * 1.5e-4);
    EXPECT_NEAR(-2.55e-9f, diodeCurrent(0, -0.5f), 1e-12f);
    struct Case
    {
        int type;
        float rs;
    } cases[] = {{1, 0.084f}, {2, 16.0f}, {3, 0.568f}, {4, 5.1f},
                 {5, 1.5f},   {6, 1.0f},  {7, 0.0f},   {-1, 0.0f}};
    for (const auto& c : cases)
    {
        diodeCurrent(c.type, 0.1f, &rs);
        EXPECT_FLOAT_EQ(c.rs, rs) << c.type;
    }
    EXPECT_NEAR(1e-9 * (std::exp(0.3 / 0.026) - 1.0), diodeCurrent(6, 0.3f), 1e-4);
    EXPECT_NEAR(1e-14 * (std::exp(0.3 / 0.026) - 1.0), diodeCurrent(99, 0.3f), 1e-9);
    // The antiparallel pair of the first type reaches about 8.943 A at 1 V.
    EXPECT_NEAR(8.943f, diodeCurrent(0, 1.0f) - diodeCurrent(0, -1.0f), 0.01f);
}

TEST(DiodeCurrent, HalfVoltageCurveFillsEveryPoint)
{
    BreakpointTable t;
    t.allocateUniform(777, -2.0f, 2.0f);
    EXPECT_EQ(0.0f, t.entries[400].y);
    fillHalfVoltageDiodeCurve(t, 0.0f, 0.5f);
    EXPECT_EQ(0.5f, t.slopeAbove);
    EXPECT_EQ(0.5f, t.slopeAbove0);
    // Point 388 is the middle of the 777, where x is 0. At point 776 x is 2, so the stored current
    // is the diode's at 1 V.
    for (int i : {0, 100, 388, 700, 776})
        EXPECT_EQ(diodeCurrent(0, t.entries[i].x / 2.0f), t.entries[i].y) << i;
    // Reads between the filled points lie on the straight line between them.
    for (int i : {100, 700})
        EXPECT_FLOAT_EQ(0.5f * (t.entries[i].y + t.entries[i + 1].y),
                        t.lookup(0.5f * (t.entries[i].x + t.entries[i + 1].x)))
            << i;
}

TEST(DiodeCurrent, AntiparallelPairIsOddAndFillsEveryPoint)
{
    BreakpointTable t;
    t.allocateUniform(1001, -1.0f, 1.0f);
    fillAntiparallelDiodeCurve(t, 3, 0.0f, 0.0f);
    EXPECT_EQ(0.0f, t.slopeBelow0);
    EXPECT_EQ(0.0f, t.entries[500].y);
    for (int i : {0, 250, 499, 501, 1000})
    {
        const float x = t.entries[i].x;
        EXPECT_EQ(diodeCurrent(3, x) - diodeCurrent(3, -x), t.entries[i].y) << i;
        // Points i and 1000 - i lie at opposite voltages around point 500, where the two diodes
        // cancel exactly.
        EXPECT_FLOAT_EQ(-t.entries[1000 - i].y, t.entries[i].y) << i;
    }
    // Strictly rising currents also keep the abscissas x0 - r * y in order when the table is
    // sheared by a negative r.
    for (int i = 1; i < t.count; ++i)
        EXPECT_GT(t.entries[i].y, t.entries[i - 1].y) << i;
    // Reads between the filled points lie on the straight line between them.
    for (int i : {250, 900})
        EXPECT_FLOAT_EQ(0.5f * (t.entries[i].y + t.entries[i + 1].y),
                        t.lookup(0.5f * (t.entries[i].x + t.entries[i + 1].x)))
            << i;
}

TEST(TubeCurveTables, BuildSpansTheTubeRange)
{
    TubeCurveTables tubes;
    tubes.build(600.0f, 8.7f, 1.35f, 1460.0f, 12.0f);
    ASSERT_TRUE(tubes.built);
    EXPECT_EQ(2000, tubes.powerTable.count);
    EXPECT_NEAR(159.5333f, tubes.powerTable.xMax, 1e-3f);
    EXPECT_EQ(0.0f, tubes.powerTable.xMin);
    // The end slope is the derivative of x^1.35 at the last point, so reads above the range
    // continue along the tangent.
    EXPECT_NEAR(1.35f * std::pow(159.5333f, 0.35f), tubes.powerTable.slopeAbove, 1e-3f);
    EXPECT_NEAR(std::pow(80.0f, 1.35f), tubes.powerTable.lookup(80.0f), 1e-2f);
    EXPECT_NEAR(500.0f / 12.0f, tubes.arctanTable.xMax, 1e-4f);
    EXPECT_EQ(1.0f, tubes.arctanTable.slopeBelow);
    // Below the range the read follows the arctangent's tangent at zero, giving -0.5 itself, where
    // the arctangent would give about -0.464.
    EXPECT_NEAR(-0.5f, tubes.arctanTable.lookup(-0.5f), 1e-6f);
    EXPECT_FLOAT_EQ(2.0f / (3.14159265f * 1460.0f), tubes.kg1Term);
    tubes.release();
    EXPECT_FALSE(tubes.built);
    // Releasing the set must also release the tables it owns, not just clear its own flag.
    EXPECT_FALSE(tubes.powerTable.built);
}

TEST(SampleBuffer, AllocateTwiceKeepsTheSecondSize)
{
    SampleBuffer buffer;
    // The buffer is put into its empty state before the first allocation, which then finds a null
    // pointer and not a stale one.
    buffer.init();
    EXPECT_EQ(nullptr, buffer.data);
    allocateSampleBuffer(buffer, 64);
    buffer.data[63] = 1.0f;
    allocateSampleBuffer(buffer, 128);
    EXPECT_EQ(128u, buffer.count);
    // Writing the last element touches the far end of the second allocation, which would overrun
    // if the first size of 64 had been kept.
    buffer.data[127] = 2.0f;
    buffer.init();
    EXPECT_EQ(0u, buffer.count);
}
