// The vibe: the photocell table, the all-pass stages it sets, the LFO that swings it and the two mixes.
#include "dsp/effects/modulation/UniVibeKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace EffectTest;

namespace
{
// Compares the vibe with an independent model of its circuit. The LFO moves a drive around 2.12,
// the photocell table turns the drive into a resistance, and the resistance sets four all-pass
// stages. Vibrato plays the stages alone while chorus adds the dry signal, which is what makes
// notches. The helpers work the chain both ways: from resistance to expected response, and from a
// designed stage back to its resistance. Stages are redesigned once every four samples, so the
// tests that watch the LFO run in groups of four.
constexpr float fs = 48000.0f;
// The drive at rest, 2.12, lies between table points 7 (2.0625, 77607 ohm) and 8 (2.165, 54522
// ohm). It is 0.561 of the way across, which gives about 64657 ohm.
constexpr double restingOhms = 77607.0 - (2.12 - (1.345 + 7 * 0.1025)) / 0.1025 * (77607.0 - 54522.0);

void setVibe(UniVibeKernel& kernel, float rate, float intensity, bool chorus)
{
    // Preparation has to come before setRate: a rate set without a sample rate leaves the LFO
    // increment at 0.
    prepareKernel(kernel, fs);
    kernel.setRate(rate);
    kernel.setTargetGain(intensity);
    kernel.setVolume(0.5f); // a gain of 0.5
    kernel.setMode(chorus ? 1.0f : 0.0f);
}

// The four all-pass stages (1 - s tau) / (1 + s tau) at photocell resistance r, bilinear-mapped, at hz.
std::complex<double> stagesAt(double r, double hz)
{
    const double farads[] = {15e-9, 220e-9, 470e-9, 470e-12};
    const double ohms[] = {2480.02 + 4700, 67.9561 + 4700, 67.9561 + 4700, 67.9561 + 4700};
    const std::complex<double> zInverse = std::polar(1.0, -2.0 * std::numbers::pi * hz / fs);
    std::complex<double> h = 1.0;
    for (int k = 0; k < 4; ++k)
    {
        // The bilinear map replaces s by 2 fs (1 - 1/z) / (1 + 1/z), so s tau brings in the factor
        // 2 fs tau. Numerator and denominator hold the same two coefficients in swapped order, so
        // a stage has magnitude 1 and changes phase only.
        const double kTau = 2.0 * fs * farads[k] * (r + ohms[k]);
        h *= ((1.0 - kTau) + (1.0 + kTau) * zInverse) / ((1.0 + kTau) + (1.0 - kTau) * zInverse);
    }
    return h;
}

double peakAt(float db, float hz, float q, double at)
{
    QN::ZRB::TK::BiquadSection peak;
    QN::ZRB::TK::designBiquadPeak(peak.b, peak.a, 1.0f, db, hz, q, fs);
    return responseAt(peak, at, fs);
}

// The photocell resistance the first stage was designed for, from its pole.
double stageOhms(const UniVibeKernel& kernel)
{
    // The stage's pole coefficient is a = (1 - kTau) / (1 + kTau), which solves to kTau = (1 - a)
    // / (1 + a). Dividing by 2 fs and the first capacitor, then taking off the series resistors,
    // leaves the photocell.
    const double a = kernel.stages[0].a[0];
    return (1.0 - a) / (2.0 * fs * (1.0 + a)) / 15e-9 - (2480.02 + 4700);
}

// RMS levels of 10 ms windows of y from `from`.
std::vector<double> envelope(const std::vector<float>& y, size_t from)
{
    std::vector<double> levels;
    // A window holds 480 samples, two whole periods at 200 Hz and ten at 1 kHz, so a steady tone
    // reads the same level in each. An incomplete last window is dropped.
    for (size_t pos = from; pos + 480 <= y.size(); pos += 480)
        levels.push_back(
            rms(std::vector<float>(y.begin() + std::ptrdiff_t(pos), y.begin() + std::ptrdiff_t(pos + 480))));
    return levels;
}

double swingDb(const std::vector<double>& levels)
{
    const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
    return decibels(*high / *low);
}
} // namespace

TEST(UniVibeKernel, ThePhotocellTableGivesItsResistancesAndHoldsItsEnds)
{
    UniVibeKernel kernel;
    prepareKernel(kernel, fs);
    for (int i = 0; i < UniVibeKernel::lightSize; ++i)
    {
        const float ohms = UniVibeKernel::lightValues[size_t(i)];
        EXPECT_NEAR(kernel.lightTable.lookup(1.345f + 0.1025f * float(i)), ohms, 1e-5f * ohms) << i;
    }
    EXPECT_NEAR(kernel.lightTable.lookup(2.12f), 64660.0f, 10.0f);
    // Beyond either end the table holds its end value instead of extrapolating.
    EXPECT_FLOAT_EQ(kernel.lightTable.lookup(0.5f), 796597.0f);
    EXPECT_FLOAT_EQ(kernel.lightTable.lookup(4.0f), 5792.0f);
}

TEST(UniVibeKernel, AtIntensityZeroTheStagesStandStillAndTheModeSetsTheMix)
{
    struct Case
    {
        bool chorus;
        float hz;
    };
    for (const Case c : {Case{false, 200.0f}, {false, 1000.0f}, {true, 200.0f}, {true, 1000.0f}})
    {
        UniVibeKernel kernel;
        setVibe(kernel, 0.5f, 0.0f, c.chorus);
        const auto y = run(kernel, sine(c.hz, 0.1f, int(1.0f * fs), fs));
        const double tone = peakAt(3.2f, 1700.0f, 0.7f, c.hz) * peakAt(-2.5f, 40.0f, 0.3f, c.hz);
        // In vibrato the stages drop out of the expected level because their magnitude is 1.
        // Chorus needs the complex sum with the dry signal, since there the phase decides the
        // level, and it has one more peak at 1100 Hz.
        const double expected = c.chorus ? 0.707 * 0.5 * std::abs(1.0 + stagesAt(restingOhms, c.hz)) * tone *
                                               peakAt(5.5f, 1100.0f, 0.5f, c.hz)
                                         : 0.5 * tone;
        EXPECT_NEAR(amplitudeAt(y, c.hz, fs, 24000) / 0.1, expected, 0.005 * expected)
            << c.chorus << " " << c.hz;
        EXPECT_LT(swingDb(envelope(y, 24000)), 0.05) << c.chorus << " " << c.hz;
    }
}

TEST(UniVibeKernel, TheLfoSwingsTheNotchOfTheChorusMixButNotTheVibratoLevel)
{
    struct Case
    {
        bool chorus;
        double lowest, highest;
    };
    for (const Case c : {Case{true, 10.0, 100.0}, {false, 0.0, 1.0}})
    {
        UniVibeKernel kernel;
        setVibe(kernel, 0.0f, 1.0f, c.chorus);
        // Rate 0 is 1 Hz, so the 1.8 s left after the skipped start cover more than one full
        // sweep.
        const double swing = swingDb(envelope(run(kernel, sine(200.0f, 0.1f, int(2.0f * fs), fs)), 9600));
        EXPECT_GT(swing, c.lowest) << c.chorus;
        EXPECT_LT(swing, c.highest) << c.chorus;
    }
}

TEST(UniVibeKernel, AtFullRateAndIntensityTheDriveReachesTheTablesFirstPoint)
{
    UniVibeKernel kernel;
    setVibe(kernel, 1.0f, 1.0f, false);
    double lowest = 1e9, highest = 0.0;
    const std::vector<float> silence(4, 0.0f);
    // Full rate is 8 Hz, or 6000 samples a cycle: 1500 groups of four, plus four more to pass the
    // end. Reading the stage after each group sees every design once.
    for (int group = 0; group < int(fs / 8.0f) / 4 + 4; ++group)
    {
        run(kernel, silence, 4);
        lowest = std::min(lowest, stageOhms(kernel));
        highest = std::max(highest, stageOhms(kernel));
    }
    // 2.12 + 0.775 and 2.12 - 0.775 through the table.
    EXPECT_NEAR(highest, 796597.0, 0.005 * 796597.0);
    // 2.895 lies just past the point at 2.8825, about 0.122 of the way to the next, which gives
    // about 7134 ohm.
    EXPECT_NEAR(lowest, 7321.0 - (2.895 - 2.8825) / 0.1025 * (7321.0 - 5792.0), 0.005 * 7134.0);
}

TEST(UniVibeKernel, TheLfoCycleLastsTheReciprocalOfTheRate)
{
    for (const float knob : {0.0f, 0.5f, 1.0f})
    {
        UniVibeKernel kernel;
        setVibe(kernel, knob, 0.5f, false);
        std::vector<int> wraps;
        const std::vector<float> silence(4, 0.0f);
        int32_t previous = 0;
        for (int group = 0; group < int(2.5f * fs) / 4; ++group)
        {
            run(kernel, silence, 4);
            // A counter that falls means a new cycle has begun. The position is known only to a
            // group of four samples, so the distance between two wraps is given a tolerance of 8.
            if (kernel.lfoCounter < previous) wraps.push_back(4 * group);
            previous = kernel.lfoCounter;
        }
        // The next line reads the second wrap, so the test has to stop here if there is none. At
        // the slowest rate, 1 Hz, 2.5 s hold two.
        ASSERT_GE(wraps.size(), 2u) << knob;
        EXPECT_NEAR(double(wraps[1] - wraps[0]), fs / (1.0f + 7.0f * knob), 8.0) << knob;
    }
}

TEST(UniVibeKernel, ARateBeforeTheSampleRateHoldsTheLfo)
{
    UniVibeKernel kernel;
    kernel.setRate(1.0f);
    EXPECT_EQ(kernel.lfoIncrement, 0.0f);
}

TEST(UniVibeKernel, EveryFourSamplesPlayWithOneDesignHoweverTheBlocksSplitThemAndAResetStartsAfresh)
{
    const auto x = sine(300.0f, 0.3f, 9600, fs);
    UniVibeKernel whole;
    setVibe(whole, 1.0f, 1.0f, true);
    const auto expected = run(whole, x, 4096);
    // None of these lengths is a multiple of four, so blocks end inside a group and the kernel has
    // to carry its place in the group from call to call. The outputs must match exactly.
    for (const int block : {1, 3, 17})
    {
        UniVibeKernel split;
        setVibe(split, 1.0f, 1.0f, true);
        EXPECT_EQ(run(split, x, block), expected) << block;
    }
    whole.reset();
    EXPECT_EQ(run(whole, x, 4096), expected);
}
