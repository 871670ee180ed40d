/*
 * Compares the tone stack's continuous model with listed magnitudes and with closed-form gains at
 * its two limits, capacitors open and capacitors shorted. The model then serves as the reference
 * for the sampled stack, which plays a sine until it settles and has its peak measured. The
 * helpers take pot fractions, not knob positions: potFraction() links the two, and a larger
 * fraction means less bass or treble.
 */
#include "dsp/amps/framework/BassTrebleToneStack.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr BassTrebleComponents ambler{87223, 1e6,      1e6,     790345, 120000, 220000,
                                      22000, 470e-12f, 4.7e-9f, 1e-9f,  10e-9f};
constexpr BassTrebleComponents amblerSmall{78672.7969f, 1e6,      1e6,     4600000, 100000, 221000,
                                           22100,       470e-12f, 4.7e-9f, 1e-9f,   10e-9f};
// With R0 = 0 the source has no resistance of its own, and R3 = 1e12 is practically no load, so R3
// / (R4 + R3) in dcGain() comes out as 1.
constexpr BassTrebleComponents kvl500{0,    50000,  50000,   1e12f,  4700,   10000,
                                      1000, 10e-9f, 100e-9f, 22e-9f, 220e-9f};

// The all-capacitors-shorted gain in closed form.
double directTerm(const BassTrebleComponents& k, double pt)
{
    // The wiper splits the treble pot into ru and rl. The gain is proportional to rl, so it falls
    // to 0 as pt nears 1. The bass fraction is no parameter, because the shorted capacitors bridge
    // that pot.
    const double u = pt, ru = pt * k.rt, rl = (1.0 - pt) * k.rt;
    const double r0 = k.r0, rt = k.rt, r3 = k.r3, r4 = k.r4, r5 = k.r5, r6 = k.r6;
    const double den =
        u * (1 - u) * rt * rt * (r0 * (r3 + r6 + r4) + r3 * r6 + r5 * r3 + r5 * r6 + r4 * r5 + r4 * r6) +
        r0 * r3 * r4 * (r6 + r5) + rt * r3 * (r5 * r6 + r4 * r6 + r4 * r5) +
        r0 * rt * (r5 * r3 + r4 * r3 + r5 * r6 + r4 * r6 + r4 * r5) + r0 * r3 * r5 * r6 +
        u * r0 * rt * (r3 * r6 - r5 * r3 - r5 * r6 - r4 * r6 - r4 * r5);
    return rl * r3 * (r4 * r5 + r4 * r6 + r5 * r6 + ru * r6) / den;
}

// The capacitors-open gain: a divider through the bass pot into R4 and R3.
double dcGain(const BassTrebleComponents& k, double pb)
{
    // For ambler at pb = 0.5, lower is 522k and load about 910k, which gives a shunt of about
    // 332k. The divider is then 332 / (87 + 220 + 500 + 332) = 0.291, and the share across R3
    // brings it to about 0.253.
    const double lower = (1.0 - pb) * k.rb + k.r6, load = k.r4 + k.r3;
    const double shunt = lower * load / (lower + load);
    return shunt / (k.r0 + k.r5 + pb * k.rb + shunt) * k.r3 / load;
}

double steadySinePeak(BassTrebleToneStack& stack, double hz, float fs)
{
    // One second of signal at amplitude 1, so the peak found below is the gain itself. The peak is
    // taken from the second half, after the start-up transient has had half a second to die away.
    std::vector<float> x(static_cast<size_t>(fs));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::sin(2.0 * std::numbers::pi * hz * double(i) / fs));
    stack.reset();
    stack.process(x.data(), int(x.size()));
    float peak = 0.0f;
    for (size_t i = x.size() / 2; i < x.size(); ++i)
        peak = std::max(peak, std::abs(x[i]));
    return peak;
}
} // namespace

TEST(BassTrebleToneStack, MatchesTheReferenceResponses)
{
    struct Case
    {
        double pb, pt, at10Hz, at300Hz, at10kHz;
    };
    // A value of -1 means that no 300 Hz magnitude is listed for that setting, and the loop skips
    // the check.
    const Case cases[] = {
        {0.5, 0.5, 0.244, 0.095, 0.143}, {0.1, 0.9, 0.449, -1, 0.062}, {0.9, 0.1, 0.070, -1, 0.313}};
    for (const Case& c : cases)
    {
        const ContinuousSystem<4> s = bassTrebleToneStack(ambler, c.pb, c.pt);
        EXPECT_NEAR(magnitude(s, 10.0), c.at10Hz, 0.006) << c.pb << " " << c.pt;
        EXPECT_NEAR(magnitude(s, 10000.0), c.at10kHz, 0.006) << c.pb << " " << c.pt;
        if (c.at300Hz > 0)
        {
            EXPECT_NEAR(magnitude(s, 300.0), c.at300Hz, 0.003);
        }
    }
    // The term d passes the input straight to the output. It is the gain at infinite frequency,
    // where the capacitors act as shorts.
    EXPECT_NEAR(bassTrebleToneStack(ambler, 0.5, 0.5).d, 0.1432, 5e-4);
}

TEST(BassTrebleToneStack, DirectAndDcGainsFollowTheClosedForms)
{
    const BassTrebleComponents* sets[] = {&ambler, &amblerSmall, &kvl500};
    for (const BassTrebleComponents* k : sets)
        for (double pb : {0.01, 0.3, 0.99})
            for (double pt : {0.01, 0.5, 0.99})
            {
                const ContinuousSystem<4> s = bassTrebleToneStack(*k, pb, pt);
                EXPECT_NEAR(s.d, directTerm(*k, pt), 1e-3 * directTerm(*k, pt) + 1e-9) << pb << " " << pt;
                // 1e-4 Hz stands in for DC: low enough for the capacitors to count as open within
                // the 0.1 % tolerance.
                EXPECT_NEAR(magnitude(s, 1e-4), dcGain(*k, pb), 1e-3 * dcGain(*k, pb)) << pb << " " << pt;
            }
}

TEST(BassTrebleToneStack, KnobsTaperAndWaitForTheRate)
{
    EXPECT_FLOAT_EQ(BassTrebleToneStack::potFraction(1.0f), 0.01f);
    EXPECT_FLOAT_EQ(BassTrebleToneStack::potFraction(0.0f), 0.99f);
    // The taper is not linear: half a turn leaves the fraction at 0.9, far closer to the 0.99 of
    // knob 0 than to the 0.01 of knob 1.
    EXPECT_NEAR(BassTrebleToneStack::potFraction(0.5f), 0.9f, 1e-6f);

    BassTrebleToneStack stack;
    stack.prepare(ambler, 0.0f);
    EXPECT_EQ(stack.outputGain(), 1.0f);
    stack.setBass(1.0f); // stored only: no rate yet
    stack.setTreble(0.0f);
    stack.setSampleRate(48000.0f);
    const double expected = magnitude(bassTrebleToneStack(ambler, 0.01, 0.99), 100.0);
    EXPECT_NEAR(steadySinePeak(stack, 100.0, 48000.0f), expected, 0.01 * expected);

    stack.release();
    stack.prepare(ambler, 6.0f);
    stack.setSampleRate(48000.0f);
    // The knobs are not set again after release() and prepare(), yet the expected fractions are
    // still 0.01 and 0.99: the stored positions must outlive both calls.
    const double louder =
        QN::ZRB::TK::dbToGain(6.0f) * magnitude(bassTrebleToneStack(ambler, 0.01, 0.99), 1000.0);
    EXPECT_NEAR(steadySinePeak(stack, 1000.0, 48000.0f), louder, 0.01 * louder);
}

// The coupling capacitor in series with R0 blocks DC and, far above its corner against the stack's
// input impedance, leaves the stack as it is.
TEST(BassTrebleToneStack, ACouplingCapacitorOnlyCutsTheLows)
{
    const double coupling = 100e-9;
    for (const double pt : {0.2, 0.8})
    {
        const auto coupled = coupledBassTrebleToneStack(ambler, coupling, 0.5, pt);
        const auto plain = bassTrebleToneStack(ambler, 0.5, pt);
        // Far below its corner the capacitor falls off as a first-order high-pass: 20 dB a decade.
        const auto ratio = [&](double hz) { return magnitude(coupled, hz) / magnitude(plain, hz); };
        // At DC the stack's input resistance at this setting is about 1.14M, which with 100 nF
        // puts the corner near 1.4 Hz. At 0.01 Hz the ratio is then about 0.01 / 1.4 = 0.007.
        EXPECT_LT(ratio(0.01), 1e-2) << pt;
        EXPECT_NEAR(ratio(0.001) / ratio(0.01), 0.1, 1e-3) << pt;
        for (const double hz : {2000.0, 10000.0})
            EXPECT_NEAR(20.0 * std::log10(magnitude(coupled, hz) / magnitude(plain, hz)), 0.0, 0.05) << pt << " " << hz;
    }
}
