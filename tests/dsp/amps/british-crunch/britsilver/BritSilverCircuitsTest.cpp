/*
 * Holds networks, lookup tables and a power stage against reference figures written in as
 * literals. The gain networks are read as continuous systems, by the magnitude of their response
 * at single frequencies, so no sample rate enters. The curves are loaded into tables and read back
 * by lookup, at listed points and, for the stage curves, past the ends as well. No audio is run,
 * and each test builds its own objects, so the tests do not depend on their order.
 */
#include "dsp/amps/british-crunch/britsilver/BritSilverClippers.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverGainNetworks.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverPowerStage.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverStageCurves.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace QN::ZRB;
using namespace QN::ZRB::FX::VN3;

namespace
{
// N is deduced from the argument, so networks with different numbers of states share this one
// helper.
template <int N> double gainDb(const ContinuousSystem<N>& s, double hz)
{
    return 20.0 * std::log10(magnitude(s, hz));
}

// Half a unit in the fourth significant figure, as the values are printed.
double printedTolerance(double v)
{
    // The floor of the logarithm finds the leading digit's decade, and three decades below it is
    // the fourth figure: 59.29 gives 0.5 * 10^(1 - 3) = 0.005, and 0.004925 gives 0.5e-6. Zero has
    // no leading digit, and its logarithm of minus infinity would make the tolerance 0, so it gets
    // a fixed small one.
    return v == 0.0 ? 1e-6 : 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(v))) - 3.0);
}
} // namespace

TEST(BritSilverGainNetworks, MatchTheirReferenceGains)
{
    struct Case
    {
        // With lead set, rhythm is not read: it reaches only the clean network, as its second
        // argument.
        bool lead, rhythm;
        float gain;
        double db[6]; // 50 Hz, 100 Hz, 400 Hz, 1 kHz, 3 kHz, 10 kHz
    };
    // Shares its index with Case::db, so the order here and in each row must stay the same.
    const double hz[6] = {50, 100, 400, 1000, 3000, 10000};
    const Case cases[] = {
        {true, false, 0.1f, {-70.1, -69.1, -61.9, -54.8, -47.4, -44.5}},
        {true, false, 0.5f, {-25.9, -25.0, -18.6, -12.6, -8.7, -8.2}},
        {true, false, 1.0f, {-5.8, -5.2, -4.9, -4.9, -4.9, -5.4}},
        {false, true, 0.5f, {-24.2, -23.7, -17.4, -10.8, -5.0, -3.4}},
        {false, true, 1.0f, {-5.2, -3.4, -2.3, -2.2, -1.9, -1.3}},
        {false, false, 0.5f, {-24.7, -24.1, -17.7, -11.2, -5.8, -4.4}},
        {false, false, 1.0f, {-5.8, -3.7, -2.5, -2.4, -2.4, -2.4}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 6; ++i)
        {
            // Printed to a tenth of a decibel.
            const double db = c.lead ? gainDb(britSilverLeadGainNetwork(c.gain), hz[i])
                                     : gainDb(britSilverCleanGainNetwork(c.gain, c.rhythm), hz[i]);
            // Half a tenth covers the rounding of the printed figure and the extra 0.001 leaves
            // room at its edge: -54.8 accepts about -54.851 to -54.749.
            EXPECT_NEAR(db, c.db[i], 0.05 + 1e-3)
                << (c.lead ? "lead" : c.rhythm ? "rhythm" : "clean") << " gain " << c.gain << " at " << hz[i];
        }
    // A hundredth of a hertz stands in for DC, which both networks must block: 1e-3 is 60 dB down.
    EXPECT_LT(magnitude(britSilverLeadGainNetwork(0.5f), 0.01), 1e-3);
    EXPECT_LT(magnitude(britSilverCleanGainNetwork(0.5f, true), 0.01), 1e-3);
}

TEST(BritSilverStageCurves, PassTheirPrintedPointsAndContinueByTheirSlopes)
{
    struct Point
    {
        BritSilverCurve curve;
        float x, y;
    };
    // The curves invert, so y falls as x rises; the first runs from 80.02 at -7 to -237.9 at 17.
    const Point points[] = {
        {BritSilverCurve::first, -7, 80.02f},   {BritSilverCurve::first, -3, 59.29f},
        {BritSilverCurve::first, -1, 21.5f},    {BritSilverCurve::first, 0, 0},
        {BritSilverCurve::first, 1, -22.44f},   {BritSilverCurve::first, 3, -69.12f},
        {BritSilverCurve::first, 10, -211.7f},  {BritSilverCurve::first, 17, -237.9f},
        {BritSilverCurve::second, -7, 110.2f},  {BritSilverCurve::second, -3, 84.18f},
        {BritSilverCurve::second, -1, 31.01f},  {BritSilverCurve::second, 1, -32.6f},
        {BritSilverCurve::second, 3, -100.6f},  {BritSilverCurve::second, 10, -212.3f},
        {BritSilverCurve::second, 15, -214.45f}, {BritSilverCurve::third, -7, 5.252f},
        {BritSilverCurve::third, -3, 4.471f},   {BritSilverCurve::third, -1, 1.696f},
        {BritSilverCurve::third, 1, -1.787f},   {BritSilverCurve::third, 3, -5.513f},
        {BritSilverCurve::third, 10, -16.96f},  {BritSilverCurve::third, 21, -20.12f},
        {BritSilverCurve::fourth, -6, 292.2f},  {BritSilverCurve::fourth, -3, 185.5f},
        {BritSilverCurve::fourth, -1, 63.53f},  {BritSilverCurve::fourth, 1, -63.41f},
        {BritSilverCurve::fourth, 3, -125.8f},  {BritSilverCurve::fourth, 6, -128.5f},
    };
    for (const Point& p : points)
    {
        TK::TransferCurveTable t;
        loadBritSilverCurve(t, p.curve);
        EXPECT_NEAR(t.lookup(p.x), p.y, printedTolerance(p.y)) << int(p.curve) << " at " << p.x;
        // Beyond the range the curve goes on along its end slope.
        EXPECT_NEAR(t.lookup(t.xMax + 1.0f) - t.lookup(t.xMax), t.slopeAbove, 1e-4);
        // A step of exactly one in x makes the difference equal to the slope. The outer point is
        // subtracted here, so the sign is again that of rising x.
        EXPECT_NEAR(t.lookup(t.xMin) - t.lookup(t.xMin - 1.0f), t.slopeBelow, 1e-4);
    }
}

TEST(BritSilverStageCurves, TheLeadClipperConductsAsItsPrintedPoints)
{
    TK::BreakpointTable t;
    loadBritSilverLeadClipperTable(t);
    const std::pair<float, double> points[] = {{-2.5f, -1.319}, {-1.0f, -3.5e-5}, {0.0f, 0.0},   {0.5f, 1.2e-8},
                                               {1.0f, 8.5e-7},  {2.0f, 0.00436},  {3.5f, 0.791}};
    // One percent of the current follows values from 1e-8 to 1; the added 1e-15 keeps the band
    // from closing to nothing at 0 V.
    for (const auto& [v, i] : points)
        EXPECT_NEAR(t.lookup(v), i, std::abs(i) * 0.01 + 1e-15) << v;
    // The current rises with the voltage all the way.
    float previous = t.lookup(-3.0f);
    // Steps of 1 mV run past the printed points at both ends. Equal neighbours pass, since tiny
    // currents may round to the same float.
    for (float v = -2.999f; v < 4.0f; v += 0.001f)
    {
        const float now = t.lookup(v);
        ASSERT_GE(now, previous) << v;
        previous = now;
    }
}

TEST(BritSilverClippers, DiodePairTableIsOddWithItsEndSlope)
{
    TK::BreakpointTable t;
    BritSilverClippers::fillDiodePairTable(t);
    EXPECT_NEAR(t.lookup(1.0f), 8.943, 0.01);
    EXPECT_NEAR(t.lookup(0.5f), 1.5e-4, 0.1e-4);
    EXPECT_NEAR(t.slopeAbove, 192.29, 0.5);
    EXPECT_EQ(t.slopeBelow, t.slopeAbove);
    // The negative half is held to the positive one within float rounding, so only positive
    // voltages need reference values.
    for (float v : {0.1f, 0.4f, 0.7f, 0.95f})
        EXPECT_FLOAT_EQ(t.lookup(-v), -t.lookup(v));
}

TEST(BritSilverPowerStage, TubeTableMeetsItsMiddleCurvesAndRestsInsideItsAxes)
{
    FlexiPowerAmpStage<3> power(britSilverPowerStage());
    power.prepare();
    // One lookup writes all three outputs; the defaults are the supply voltages at which the list
    // below is read.
    const auto read = [&](float u, float s1 = 480.0f, float s2 = 479.0f)
    {
        std::array<float, 3> out{};
        power.tubeTable().lookup(u, s1, s2, out.data());
        return out;
    };
    struct Value
    {
        int output;
        float u;
        double v;
    };
    const Value values[] = {
        {0, -40, -20.73}, {0, -10, -14.05}, {0, -2, -3.028},  {0, -1, -1.521},  {0, 0, 0},        {0, 1, 1.532},
        {0, 2, 3.072},    {0, 10, 14.83},   {0, 40, 20.84},   {1, -40, 0.2356}, {1, -10, 0.2817}, {1, 0, 0.278},
        {1, 10, 0.3132},  {1, 40, 0.2444},  {2, -40, 0.03422}, {2, 0, 0.004925}, {2, 40, 0.04209},
    };
    // The tolerance scales with each output: 0.005 for -20.73 on output 0, but 0.5e-6 for 0.004925
    // on output 2.
    for (const Value& v : values)
        EXPECT_NEAR(read(v.u)[size_t(v.output)], v.v, printedTolerance(v.v))
            << "o" << v.output << " at " << v.u;
    // The lowest and the highest breakpoints' ends.
        for (const auto& [s, u, v] : {std::tuple{400.0f, -40.0f, -16.99}, std::tuple{400.0f, 40.0f, 17.20},
                                  std::tuple{560.0f, -40.0f, -24.36}, std::tuple{560.0f, 40.0f, 24.41}})
        EXPECT_NEAR(read(u, s, s - 1.0f)[0], v, printedTolerance(v)) << s << " V at " << u;
    // The supply starts at rest inside both axes.
    EXPECT_FLOAT_EQ(power.tableNodeVoltage(0), 477.0f);
    // 472 V lies between 399 and 559 V, the second-axis values read above, as 477 V lies between
    // 400 and 560 V on the first.
    EXPECT_FLOAT_EQ(power.tableNodeVoltage(1), 472.0f);
}
