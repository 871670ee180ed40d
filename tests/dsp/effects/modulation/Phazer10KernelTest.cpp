// The light-dependent phaser: its intensity table, its relaxation oscillator, its update grid and its
// notches.
#include "dsp/effects/modulation/Phazer10Kernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace EffectTest;

namespace
{
// Checks the phaser against values worked out separately from its electrical model. A kernel is
// prepared, given its knobs and reset, then driven either through its public calls or by stepping
// its oscillator directly. Oscillator voltage sets a light value, light sets a resistance and
// resistance sets the all-pass stages, so the tests follow that chain from voltage to notch
// frequency. Much of the arithmetic counts from the reset state, where the oscillator stands at 3
// V at the start of its rise.
constexpr float fs = 48000.0f;

std::unique_ptr<Phazer10Kernel> makeKernel(int intensity, float speed)
{
    auto kernel = std::make_unique<Phazer10Kernel>();
    prepareKernel(*kernel, fs);
    kernel->setIntensity(float(intensity));
    kernel->setSpeed(speed);
    kernel->reset();
    return kernel;
}

// The light-dependent resistor in parallel with 20 kohm, from the printed law.
double stageResistance(double x)
{
    // The exponent has even powers only, so the sign of x does not matter. At x = 0 the law gives
    // about 271 ohm, and the parallel 20 kohm brings it to about 267. However large r grows, the
    // result stays below 20 kohm.
    const double r = std::pow(10.0, 2.4330206 + 0.60157216 * std::pow(x, 2) - 0.26543498 * std::pow(x, 4) +
                                        0.08817466 * std::pow(x, 6));
    return r * 20000.0 / (r + 20000.0);
}
} // namespace

TEST(Phazer10Kernel, EachIntensityChoosesItsStagesFeedbackAndLight)
{
    struct Case
    {
        int index, stages;
        float feedback, lightOffset, lightScale;
    };
    for (const Case c :
         {Case{0, 6, 0.0f, 0.5535938f, 0.2111408f}, Case{1, 4, 0.625f, 0.5430469f, 0.2637433f},
          Case{2, 4, 0.0f, 0.5430469f, 0.3536060f}, Case{3, 5, 0.4375f, 0.5254688f, 0.3536060f}})
    {
        auto kernel = makeKernel(c.index, 0.5f);
        // Stage count and feedback are compared exactly, which works for the floats because 0.625
        // and 0.4375 are exact in binary. The light values are rounded decimals and need a
        // tolerance.
        EXPECT_EQ(kernel->stageCount, c.stages) << "intensity " << c.index;
        EXPECT_EQ(kernel->feedbackGain, c.feedback) << "intensity " << c.index;
        EXPECT_NEAR(kernel->lightOffset, c.lightOffset, 1e-6f) << "intensity " << c.index;
        EXPECT_NEAR(kernel->lightScale, c.lightScale, 1e-6f) << "intensity " << c.index;
    }
    auto kernel = makeKernel(2, 0.5f);
    // Values below the range, above it and between two settings must leave the index at 2. Cutting
    // 1.5 down to an integer would show up here as 1.
    for (const float ignored : {-1.0f, 4.0f, 1.5f})
    {
        kernel->setIntensity(ignored);
        EXPECT_EQ(kernel->intensityIndex, 2) << ignored;
    }
}

TEST(Phazer10Kernel, TheOscillatorSwingsBetweenAThirdAndAHalfOfTheSupplyInItsPeriod)
{
    for (const auto& [speed, seconds] : {std::pair{0.0f, 6.98f}, std::pair{1.0f, 0.052f}})
    {
        auto kernel = makeKernel(0, speed);
        Phazer10Kernel::RelaxationOscillator& lfo = kernel->lfo;
        EXPECT_NEAR((lfo.rise + lfo.fall) / fs, seconds, 0.005f) << "speed " << speed;
        float lowest = 10.0f, highest = 0.0f;
        int steps = 0;
        // The first step is taken in the loop header and the loop ends on the step that brings the
        // position back to exactly 0. That last step is not counted in the body, hence steps + 1
        // below. At 64 samples a step, the fast cycle of 0.052 s takes about 39 steps.
        for (float v = lfo.step(); lfo.position != 0.0f; v = lfo.step(), ++steps)
        {
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_GE(lowest, 2.99f) << "speed " << speed;
        EXPECT_LE(highest, 4.5f) << "speed " << speed;
        EXPECT_GT(highest, 4.4f) << "speed " << speed;
        EXPECT_NEAR(float(steps + 1) * 64.0f / fs, seconds, 0.005f) << "speed " << speed;
    }
}

TEST(Phazer10Kernel, ASpeedChangeKeepsThePhaseOfTheCycle)
{
    auto kernel = makeKernel(0, 0.5f);
    std::vector<float> x(size_t(kernel->lfo.rise + kernel->lfo.fall) / 2, 0.1f);
    run(*kernel, x);
    // The position counts samples, so only its share of rise plus fall can be compared across
    // speeds. Half a cycle has been played, and the same share must remain once the cycle length
    // changes.
    const float fraction = kernel->lfo.position / (kernel->lfo.rise + kernel->lfo.fall);
    kernel->setSpeed(0.9f);
    EXPECT_NEAR(kernel->lfo.position / (kernel->lfo.rise + kernel->lfo.fall), fraction, 1e-5f);
}

TEST(Phazer10Kernel, EachStretchOfSixtyFourSamplesUsesTheOscillatorAtItsEnd)
{
    auto kernel = makeKernel(0, 1.0f);
    // A time constant of 75 ms, or 3600 samples. The voltage climbs from 3 V towards 9 V and would
    // need about 1036 samples to reach 4.5 V, so the three stretches (192 samples) stay within the
    // rise.
    const double tauSamples = fs * 7500.0 * 1e-5;
    float x = 0.1f, y = 0.0f;
    for (int stretch = 1; stretch <= 3; ++stretch)
    {
        // One sample is enough to trigger the update for the whole stretch. In stretch 1 the
        // expected voltage is already the one at sample 64, about 3.106 V, not the 3 V of the
        // start.
        kernel->process(&x, &y, 1);
        const double v = 9.0 * (1.0 - 2.0 / 3.0 * std::exp(-64.0 * stretch / tauSamples));
        const double lightX = 4.5 * 0.5535938 + (v - 3.75) * 0.2111408 + 0.5820937 - 4.5;
        EXPECT_NEAR(kernel->stageResistance, stageResistance(lightX), 0.5) << "stretch " << stretch;
        // The other 63 samples complete the stretch, so the next single sample opens a new one.
        std::vector<float> rest(63, 0.1f);
        run(*kernel, rest);
    }
}

TEST(Phazer10Kernel, SixStagesWithoutFeedbackNotchWhereTheyTurnAnOddNumberOfHalfWaysRound)
{
    // Twelve first-order sections of time constant g x 50 nF turn a tone by -24 atan(w g C): the mix
    // cancels at -pi, -3 pi, ... and doubles back into phase at -6 pi.
    const double lightX = 4.5 * 0.5535938 + (3.0 - 3.75) * 0.2111408 + 0.5820937 - 4.5;
    const double tau = stageResistance(lightX) * 5e-8;
    // Inverts turn = atan(w tau). With a resistance of about 3.77 kohm, tau is about 0.189 ms,
    // which puts the two notches near 111 and 350 Hz and the in-phase point near 844 Hz.
    const auto hzAt = [&](double turn) { return float(std::tan(turn) / (2.0 * std::numbers::pi * tau)); };
    auto kernel = makeKernel(0, 0.0f); // the slow oscillator hardly moves in 2400 samples
    const auto level = [&](float hz)
    {
        // Puts the oscillator back at 3 V, so that the tones all meet the resistance tau was
        // computed from.
        kernel->reset();
        return amplitudeAt(run(*kernel, sine(hz, 0.5f, 2400, fs)), hz, fs, 200);
    };
    const double open = level(hzAt(std::numbers::pi / 4.0));
    EXPECT_NEAR(open, 0.5, 0.02);
    EXPECT_LT(level(hzAt(std::numbers::pi / 24.0)), 0.1 * open);
    EXPECT_LT(level(hzAt(3.0 * std::numbers::pi / 24.0)), 0.15 * open);
}

TEST(Phazer10Kernel, AResetForgetsTheFeedbackToo)
{
    EXPECT_TRUE(resetForgetsWhatWasPlayed([] { return makeKernel(1, 0.7f); }, // feedback 0.625
                                          [](Phazer10Kernel& k, const std::vector<float>& x)
                                          { return run(k, x); },
                                          sine(500.0f, 0.5f, 4800, fs)));
}
