/*
 * Checks an oscillator whose phase advances with a control voltage and yields two sines, one of
 * the phase and one of its half. The tests go from the voltage-to-frequency law to single steps,
 * then to the wrap in both directions, and last to a shortcut that reads the divided output's sign
 * straight from the phase. They read and set the phase directly, so they depend on its range as
 * well as on the outputs. A sample rate has to be set before the phase moves.
 */
#include "dsp/effects/drive/FeedbackOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using QN::ZRB::FX::VN3::FeedbackOscillator;

namespace
{
// The phase wraps at 4 pi, not 2 pi, because the divided output is the sine of half of it: only
// after 4 pi has that half made a full turn.
constexpr float fourPi = 4.0f * std::numbers::pi_v<float>;
}

TEST(FeedbackOscillator, StandsStillUntilItKnowsTheSampleRate)
{
    FeedbackOscillator osc;
    // Starting from 1 shows that next writes the zeros itself.
    float main = 1.0f, divided = 1.0f;
    for (const float v : {0.0f, 1.0f, 5.0f, -3.0f})
    {
        osc.next(&main, &divided, v);
        EXPECT_EQ(main, 0.0f);
        EXPECT_EQ(divided, 0.0f);
    }
}

TEST(FeedbackOscillator, ControlVoltageSetsTheFrequencyOfBothOutputs)
{
    struct Case
    {
        float volts, mainHz, dividedHz;
    };
    for (const Case c : {Case{0.0f, 0.0716f, 0.0358f}, Case{0.1f, 103.880f, 51.940f},
                         Case{0.5f, 519.114f, 259.557f}, Case{1.0f, 1038.157f, 519.078f},
                         Case{2.5f, 2595.285f, 1297.642f}, Case{5.0f, 5190.498f, 2595.249f}})
    {
        // The law gives rad/s: at 1 V, 6522.482 + 0.45 = 6522.932, which is 1038.157 Hz over 2 pi
        // and half that over 4 pi.
        const double w = std::fma(FeedbackOscillator::radiansPerVolt, c.volts, FeedbackOscillator::offset);
        EXPECT_NEAR(w / (2.0 * std::numbers::pi), c.mainHz, 1e-3 * c.mainHz + 1e-4) << c.volts;
        EXPECT_NEAR(w / (4.0 * std::numbers::pi), c.dividedHz, 1e-3 * c.dividedHz + 1e-4) << c.volts;
    }
    // Counted: at 48 kHz and 1 V the phase moves 0.13589442 rad a sample, one main cycle in 46.2 samples.
    FeedbackOscillator osc;
    osc.setSampleRate(48000.0f);
    float main = 0.0f, divided = 0.0f;
    osc.next(&main, &divided, 1.0f);
    EXPECT_NEAR(osc.phase, 0.13589442f, 1e-7f);
    int rises = 0;
    float previous = main;
    for (int i = 0; i < 48000; ++i)
    {
        osc.next(&main, &divided, 1.0f);
        // Counting only steps from zero or below to above zero takes each cycle once, even if a
        // sample lands on 0.
        rises += previous <= 0.0f && main > 0.0f ? 1 : 0;
        previous = main;
    }
    EXPECT_NEAR(rises, 1038, 1);
}

TEST(FeedbackOscillator, FirstStepAfterResetAndAcrossTheWrap)
{
    FeedbackOscillator osc;
    osc.setSampleRate(44100.0f);
    float main = 0.0f, divided = 0.0f;
    for (int i = 0; i < 1000; ++i)
        osc.next(&main, &divided, 0.7f);
    osc.reset();
    osc.next(&main, &divided, 0.7f);
    // At 0.7 V this is 4566.19 / 44100, about 0.1035 rad. The first output after reset is already
    // sin(step), so the phase advances before the sines are taken.
    const float step = (1.0f / 44100.0f) * std::fma(6522.482f, 0.7f, 0.45000005f);
    EXPECT_FLOAT_EQ(main, std::sin(step));
    EXPECT_FLOAT_EQ(divided, std::sin(step / 2.0f));

    // Across a wrap both outputs go on as sin of the unwrapped phase and of its half.
    osc.phase = fourPi - 0.5f * step;
    // Starting half a step before 4 pi, this call lands half a step past it, leaving a phase of
    // about 0.052.
    osc.next(&main, &divided, 0.7f);
    EXPECT_LT(osc.phase, step);
    EXPECT_NEAR(main, std::sin(fourPi + 0.5f * step), 1e-5f);
    EXPECT_NEAR(divided, std::sin((fourPi + 0.5f * step) / 2.0f), 1e-5f);
}

TEST(FeedbackOscillator, ANegativeVoltageRunsThePhaseBackwardsWithinItsWrap)
{
    FeedbackOscillator osc;
    osc.setSampleRate(48000.0f);
    float main = 0.0f, divided = 0.0f, previous = 0.0f;
    for (int i = 0; i < 100000; ++i)
    {
        osc.next(&main, &divided, -0.5f);
        ASSERT_LE(osc.phase, 0.0f);
        ASSERT_GT(osc.phase, -fourPi);
        if (i > 0)
        {
            // At -0.5 V the phase moves about -0.0679 rad a sample and its half 0.034, so a larger
            // change than 0.05 can only be a break at the wrap.
            ASSERT_LT(std::fabs(divided - previous), 0.05f) << i; // no jump at the wrap
        }
        previous = divided;
    }
}

TEST(FeedbackOscillator, TheDividedSignFromThePhaseIsTheFoldedArgumentsBitForBit)
{
    // Over the phase's whole range, and a few floats either side of where the halved phase crosses 0,
    // +-pi and +-2 pi, for either sign of the amplitude and none.
    std::vector<float> phases;
    // Dividing by 200001 keeps both ends strictly inside +-4 pi.
    for (int i = -200000; i <= 200000; ++i)
        phases.push_back(fourPi * float(i) / 200001.0f);
    for (const float edge : {0.0f, 6.2831853f, -6.2831853f, fourPi, -fourPi})
    {
        float below = edge, above = edge;
        for (int k = 0; k < 4; ++k)
        {
            phases.insert(phases.end(), {below, above});
            below = std::nextafter(below, -INFINITY);
            above = std::nextafter(above, INFINITY);
        }
    }
    for (const float amplitude : {1.0f, -1.0f, 0.0f})
    {
        FeedbackOscillator osc;
        osc.amplitude = amplitude;
        // The edges at +-4 pi and their outer neighbours lie outside the phase's range and are
        // skipped below.
        int differing = 0;
        for (const float p : phases)
            if (std::fabs(p) < fourPi &&
                osc.dividedHighAt(p) != osc.dividedHigh(QN::ZRB::TK::quarterTurnOf(p * 0.5f)))
                ++differing;
        EXPECT_EQ(differing, 0) << "amplitude " << amplitude;
    }
}
