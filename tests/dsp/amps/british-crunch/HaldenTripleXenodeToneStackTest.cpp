/*
 * Tests the tone stack in two forms: the continuous four-state system that
 * haldenTripleXenodeToneStack builds from four pot values, and the ToneEq stage that filters
 * samples in place. The continuous form is held to a table of magnitudes and direct terms. The
 * stage is checked for decay at the ends of its pots and for what its setters store and rebuild.
 * The last test joins the two, expecting the stage's gain at 1 kHz to be the continuous magnitude
 * times a fixed factor.
 */
#include "dsp/amps/british-crunch/HaldenTripleXenodeToneStack.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr double referenceTolerance = 0.015; // relative, or absolute below 0.02

// Pot values as the circuit takes them, after any taper, with the response expected there; d is
// the gain the magnitudes approach as frequency rises, as in the first row: 0.3142, 0.3274, then
// 0.3323.
struct Reference
{
    double b, m, t, p;
    double magnitudes[7]; // 20, 100, 500, 1k, 2k, 5k, 10k Hz
    double d;
};

constexpr double referenceHz[7] = {20, 100, 500, 1000, 2000, 5000, 10000};
// The first row uses the values a new ToneEq stores, so it also covers the setting that the
// discrete test plays.
constexpr Reference references[] = {
    {0.10528532,
     0.546875,
     0.6484375,
     0.5234375,
     {0.2272, 0.3677, 0.1578, 0.1890, 0.2563, 0.3142, 0.3274},
     0.3323},
    {0.1, 0.5, 0.5, 0.5, {0.2271, 0.3799, 0.1624, 0.1751, 0.2176, 0.2483, 0.2545}, 0.2567},
    {0.1, 0.5, 0.5, 0, {0.2274, 0.3874, 0.1623, 0.1452, 0.1399, 0.1308, 0.1280}, 0.1268},
    {0.1, 0.5, 0.5, 1, {0.2268, 0.3739, 0.1744, 0.2091, 0.2689, 0.3055, 0.3123}, 0.3147},
    {1, 0, 0, 0, {0.6499, 0.5768, 0.1844, 0.1053, 0.0596, 0.0269, 0.0139}, 0},
    {0.001, 0.999, 0, 0, {0.1154, 0.2966, 0.3329, 0.3177, 0.2792, 0.2380, 0.2278}, 0.2239},
    {0.001, 0, 1, 0, {0.0306, 0.0795, 0.1073, 0.1174, 0.1415, 0.2380, 0.3751}, 0.5996},
    {1, 0.999, 1, 1, {0.5668, 0.4415, 0.1993, 0.3121, 0.5265, 0.8298, 0.9396}, 0.9874},
};

void expectClose(double actual, double expected, const Reference& r, const char* what)
{
    // The floor keeps the tolerance above zero where a row expects 0: the direct term of the
    // bass-only row may then be off by 0.015 * 0.02 = 0.0003.
    EXPECT_NEAR(actual, expected, referenceTolerance * std::max(expected, 0.02))
        << what << " at " << r.b << " " << r.m << " " << r.t << " " << r.p;
}

// Energy of the impulse response after 0.5 s relative to that of its first
// 0.1 s: a stable circuit decays.
double tailToHeadEnergy(HaldenTripleXenode::ToneEq& stage)
{
    // One second at 48 kHz: the head is samples 0 to 4799, the tail 24000 onwards, and what lies
    // between counts in neither. The reset keeps the previous setting's ringing out of this
    // response.
    std::vector<float> x(48000, 0.0f);
    x[0] = 1.0f;
    stage.reset();
    stage.process(x.data(), int(x.size()));
    double head = 0.0, tail = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        if (i < 4800)
            head += double(x[i]) * x[i];
        else if (i >= 24000)
            tail += double(x[i]) * x[i];
    }
    // A response that turns to NaN, or a silent one giving 0/0, yields NaN here, which fails the
    // caller's less-than check too.
    return tail / head;
}
} // namespace

TEST(HaldenTripleXenodeToneStack, MatchesItsReferenceMagnitudes)
{
    for (const Reference& r : references)
    {
        const ContinuousSystem<4> s = haldenTripleXenodeToneStack(r.b, r.m, r.t, r.p);
        for (int i = 0; i < 7; ++i)
            expectClose(magnitude(s, referenceHz[i]), r.magnitudes[i], r, "magnitude");
        expectClose(s.d, r.d, r, "direct term");
        EXPECT_LT(magnitude(s, 0.01), 1e-3); // no path at DC
    }
}

TEST(HaldenTripleXenodeToneStack, DirectTermIgnoresBass)
{
    const double grid[] = {0.0, 0.25, 0.5, 0.75, 0.999};
    for (double m : grid)
        for (double t : grid)
            for (double p : grid)
            {
                const double d = haldenTripleXenodeToneStack(0.5, m, t, p).d;
                EXPECT_NEAR(haldenTripleXenodeToneStack(0.001, m, t, p).d, d, 1e-9);
                EXPECT_NEAR(haldenTripleXenodeToneStack(1.0, m, t, p).d, d, 1e-9);
            }
}

TEST(HaldenTripleXenodeToneStack, StableOverThePotRange)
{
    // One stage serves all 81 settings, so the setters must work on a stage that has already
    // played.
    HaldenTripleXenode::ToneEq stage;
    stage.prepare();
    stage.setSampleRate(48000.0f);
    const float grid[] = {0.0f, 0.5f, 1.0f};
    for (float b : grid)
        for (float m : grid)
            for (float t : grid)
                for (float p : grid)
                {
                    stage.setBass(b);
                    stage.setMid(m);
                    stage.setTreble(t);
                    stage.setPresence(p);
                    EXPECT_LT(tailToHeadEnergy(stage), 1e-6) << b << " " << m << " " << t << " " << p;
                }
}

TEST(HaldenTripleXenodeToneStack, SettersTaperClampAndAlwaysRebuild)
{
    HaldenTripleXenode::ToneEq stage;
    EXPECT_FLOAT_EQ(stage.storedBass(), 0.10528532f);
    EXPECT_FLOAT_EQ(stage.storedMid(), 0.546875f);
    EXPECT_FLOAT_EQ(stage.storedTreble(), 0.6484375f);
    EXPECT_FLOAT_EQ(stage.storedPresence(), 0.5234375f);
    stage.prepare();
    stage.setSampleRate(48000.0f);
    stage.setBass(0.5f);
    // Bass is stored tapered, 0.5 becoming 0.1, while the treble below is stored as given. Mid is
    // clamped to 0 to 0.999.
    EXPECT_NEAR(stage.storedBass(), 0.1f, 1e-6f);
    stage.setBass(0.0f);
    EXPECT_FLOAT_EQ(stage.storedBass(), 0.0f);
    stage.setMid(2.0f);
    EXPECT_FLOAT_EQ(stage.storedMid(), 0.999f);
    stage.setMid(-1.0f);
    EXPECT_FLOAT_EQ(stage.storedMid(), 0.0f);
    stage.setTreble(0.3f);
    EXPECT_FLOAT_EQ(stage.storedTreble(), 0.3f);
    // Two of the three calls that follow repeat a value already stored, yet each must count as a
    // build.
    const int before = stage.circuitBuilds();
    stage.setPresence(0.25f);
    stage.setPresence(0.25f);
    stage.setTreble(0.3f);
    EXPECT_FLOAT_EQ(stage.storedPresence(), 0.25f);
    EXPECT_EQ(stage.circuitBuilds(), before + 3);
}

TEST(HaldenTripleXenodeToneStack, DiscreteStageIsTheCircuitTimesItsOutputFactor)
{
    HaldenTripleXenode::ToneEq stage;
    stage.prepare();
    stage.setSampleRate(48000.0f);
    stage.reset();
    const double hz = 1000.0;
    std::vector<float> x(48000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::sin(2.0 * std::numbers::pi * hz * double(i) / 48000.0));
    stage.process(x.data(), int(x.size()));
    float peak = 0.0f;
    // Skipping the first half second leaves out the transient. With 48 samples per cycle the crest
    // may fall up to half a sample away, reading at most about 0.2% low, well inside the 1%
    // allowed.
    for (size_t i = x.size() / 2; i < x.size(); ++i)
        peak = std::max(peak, std::abs(x[i]));
    const double expected =
        1.6788 * magnitude(haldenTripleXenodeToneStack(0.10528532, 0.546875, 0.6484375, 0.5234375), hz);
    // By the table's first row this is about 1.6788 * 0.1890 = 0.317.
    EXPECT_NEAR(peak, expected, 0.01 * expected);
}
