/*
 * Checks the clean and lead tone stacks as continuous systems, comparing their gains in decibels
 * with expected responses. The builders take values that are already tapered, so the rows apply
 * logTaper themselves where a knob needs it. Beyond the default knobs, the tests cover the clean
 * stack's knob ends and the lead stack at its highest mid.
 */
#include "dsp/amps/british-crunch/HaldenXenodeV2ToneStacks.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr double rowHz[8] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
constexpr double dbTolerance = 0.1;

template <int N> double db(const ContinuousSystem<N>& s, double hz)
{
    return 20.0 * std::log10(magnitude(s, hz));
}

// Keeps 0 and 1 in place and bends the middle down: 0.5 gives 0.1, and 0.62 gives about 0.204.
float logTaper(float x)
{
    return std::pow(x, 3.321928f);
}
} // namespace

TEST(HaldenXenodeV2ToneStacks, MatchTheirResponsesAtTheDefaultKnobs)
{
    struct Row
    {
        bool clean;
        float b, m, t; // after the taper
        double response[8];
    };
    // The clean row tapers all three knobs, the lead rows only the bass.
    const Row rows[] = {
        {true,
         logTaper(0.62f),
         logTaper(0.8f),
         logTaper(0.62f),
         {-13.64, -15.13, -18.12, -20.92, -18.59, -14.88, -12.00, -11.33}},
        {false,
         logTaper(0.2f),
         0.89f,
         0.51f,
         {-14.66, -12.56, -12.22, -13.11, -13.86, -14.64, -15.50, -15.75}},
        {false,
         logTaper(0.27f),
         0.24f,
         0.5f,
         {-16.81, -15.09, -15.31, -17.27, -18.18, -18.74, -19.40, -19.60}},
    };
    for (const Row& r : rows)
        for (int i = 0; i < 8; ++i)
        {
            // Converting to decibels inside each branch gives both a double, so the two stacks
            // need not share a system order.
            const double got = r.clean ? db(haldenXenodeV2CleanToneStack(r.b, r.m, r.t), rowHz[i])
                                       : db(haldenXenodeV2LeadToneStack(r.b, r.m, r.t), rowHz[i]);
            EXPECT_NEAR(got, r.response[i], dbTolerance)
                << (r.clean ? "clean " : "lead ") << rowHz[i] << " Hz";
        }
}

TEST(HaldenXenodeV2ToneStacks, CleanStackAtItsKnobEnds)
{
    const auto full = haldenXenodeV2CleanToneStack(1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(db(full, 10000.0), -0.41, 0.1);
    EXPECT_NEAR(db(full, 50.0), -11.01, 0.1);
    // Bass 0 is held at 0.001.
    const auto closed = haldenXenodeV2CleanToneStack(0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(db(closed, 50.0), -59.0, 0.3);
    EXPECT_NEAR(db(closed, 10000.0), -54.6, 0.3);
    // Shows the hold directly: bass at 0.001 and at 0 must agree to a millionth of a decibel.
    EXPECT_NEAR(db(haldenXenodeV2CleanToneStack(0.001f, 0.0f, 0.0f), 300.0), db(closed, 300.0), 1e-6);
}

TEST(HaldenXenodeV2ToneStacks, LeadStackStaysFiniteAtItsMidLimit)
{
    // The four corners of bass and treble, with mid just short of 1.
    for (float b : {0.0f, 1.0f})
        for (float t : {0.0f, 1.0f})
        {
            const auto s = haldenXenodeV2LeadToneStack(b, 0.999f, t);
            for (double hz : rowHz)
                EXPECT_TRUE(std::isfinite(magnitude(s, hz))) << b << " " << t << " " << hz;
        }
}
