// The boosters raise the level by their stated gain; the driven one clips as its curve says.
#include "dsp/effects/drive/HaldenBoosterKernel.h"
#include "dsp/effects/drive/TrebleBoosterKernel.h"
#include "dsp/effects/drive/VarroBoosterKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr double pi = std::numbers::pi;

// The level is set after bringUp and no reset follows, so a run starts with whatever state
// setGainDb leaves.
HaldenBoosterKernel haldenAt(float levelDb)
{
    HaldenBoosterKernel kernel;
    bringUp(kernel, fs);
    kernel.setGainDb(levelDb);
    return kernel;
}
} // namespace

TEST(HaldenBoosterKernel, ASmallSignalIsRaisedByTheLevelTimesTheCurvesSlope)
{
    // This is the derivative at 0 of sin(pi/2 x - pi/16). It adds about 3.75 dB to the set level,
    // so a level of 10 dB raises a small signal by about 13.75 dB.
    const double slope = pi / 2 * std::cos(pi / 16); // about 1.54
    for (const float level : {0.0f, 10.0f, 25.0f})
    {
        auto kernel = haldenAt(level);
        // An amplitude of 1e-4 keeps the signal on the straight part of the curve, where the gain
        // does not depend on the input.
        const auto y = run(kernel, sine(200.0f, 1e-4f, 9600, fs));
        EXPECT_NEAR(decibels(amplitudeAt(y, 200.0f, fs, 4800) / 1e-4), level + decibels(slope), 0.02)
            << level << " dB";
    }
}

TEST(HaldenBoosterKernel, LargeInputsSaturateAsymmetricallyAroundTheOffset)
{
    const double offset = std::sin(pi / 16);
    for (const float input : {10.0f, -10.0f})
    {
        auto kernel = haldenAt(6.0f);
        const auto y = run(kernel, std::vector<float>(2048, input));
        // The level multiplies the already saturated value. At 6 dB, a factor of 1.995, the ends
        // are 1.195 * 1.995 = 2.385 and -0.805 * 1.995 = -1.606. A gain ahead of the curve alone
        // would leave these ends where they are.
        const double expected = (input > 0 ? 1.0 + offset : -1.0 + offset) * std::pow(10.0, 6.0 / 20.0);
        EXPECT_NEAR(y.back(), expected, 1e-5) << input;
    }
}

TEST(HaldenBoosterKernel, HarmonicsGrowWithTheInputLevelAndIncludeEvenOnes)
{
    double previous = 0.0;
    for (const float amplitude : {0.05f, 0.3f, 0.9f})
    {
        auto kernel = haldenAt(0.0f);
        const auto y = run(kernel, sine(220.0f, amplitude, 9600, fs));
        const double ratio = harmonicRatio(y, 220.0f, fs, 4800);
        EXPECT_GT(ratio, previous) << amplitude;
        // An odd curve makes no second harmonic, so this one comes from the offset. The bound
        // scales with the input: at 0.3 it is 3e-5.
        EXPECT_GT(amplitudeAt(y, 440.0f, fs, 4800), 1e-4 * amplitude) << "second harmonic at " << amplitude;
        previous = ratio;
    }
}

TEST(HaldenBoosterKernel, ResetClearsTheOversamplingState)
{
    const auto x = sine(1000.0f, 0.5f, 1024, fs);
    auto fresh = haldenAt(10.0f);
    const auto expected = run(fresh, x);

    auto used = haldenAt(10.0f);
    // Another frequency and level, stopped after 777 samples, leave state behind that would show
    // in the next run if reset missed it.
    run(used, sine(3000.0f, 0.8f, 777, fs));
    used.reset();
    EXPECT_EQ(run(used, x), expected);
}

TEST(VarroBoosterKernel, RaisesTheLevelByItsDecibelsOnceSettled)
{
    for (const float level : {0.0f, 6.0f, 16.0f, 20.0f})
    {
        VarroBoosterKernel kernel;
        bringUp(kernel, fs);
        kernel.setLevelDb(level);
        // Without this reset after setLevelDb the gain would still be gliding from unity, and the
        // first samples would miss the expected value.
        kernel.reset(); // the gain starts at its target
        const auto y = run(kernel, std::vector<float>(64, 0.25f));
        for (float v : y)
            ASSERT_NEAR(v, 0.25 * std::pow(10.0, level / 20.0), 1e-5) << level << " dB";
    }
}

TEST(VarroBoosterKernel, ALevelChangeGlidesToATenthOfTheDistanceIn10ms)
{
    VarroBoosterKernel kernel;
    bringUp(kernel, fs); // reset takes the constructor's unity gain
    kernel.setLevelDb(20.0f);
    // A constant input of 1 makes the output equal to the gain itself. The 15 blocks of 64 also
    // check that the glide carries on from one block to the next.
    const auto y = run(kernel, std::vector<float>(960, 1.0f), 64);
    // The gain follows 10 - 9 * 0.1^(n / 480) after n steps. The first step comes before the first
    // output, so y[0] is about 1.043 and not 1.
    EXPECT_GT(y[0], 1.0f);
    EXPECT_LT(y[0], 1.1f);
    // The distance from 1 to 10 is 9. A tenth of it is left after 480 steps, giving 9.1, and a
    // hundredth after 960, giving 9.91.
    EXPECT_NEAR(y[479], 10.0 - 0.1 * 9.0, 1e-3); // 480 steps: 10 ms at 48 kHz
    EXPECT_NEAR(y[959], 10.0 - 0.01 * 9.0, 1e-3);
}

namespace
{
void setTreble(TrebleBoosterKernel& kernel, float decade, float volume)
{
    bringUp(kernel, fs);
    kernel.setDecade(decade);
    kernel.setVolume(volume);
}

// The small-signal gain in dB of a voicing at a frequency.
double trebleGainDb(float decade, float volume, float hz)
{
    TrebleBoosterKernel kernel;
    setTreble(kernel, decade, volume);
    // The input is kept tiny so that the curve acts as a plain gain even after a large treble
    // boost. The first 9600 samples, 0.2 s, are left out of the measurement.
    const float amplitude = 1e-5f;
    return decibels(amplitudeAt(run(kernel, sine(hz, amplitude, 19200, fs)), hz, fs, 9600) / amplitude);
}
} // namespace

TEST(TrebleBoosterKernel, TheCurveHoldsItsMeasuredPointsAndFallsBetweenThem)
{
    const auto& curve = TrebleBoosterKernel::curveValues();
    // These are every 40th entry, from 0 to 800, with the zero at entry 400. The curve inverts,
    // and its ends are unequal: 2.78 on one side and -5.22 on the other.
    const float measured[] = {
        2.77892208f,  2.77691507f,  2.77269506f,  2.76384711f,  2.745327f,    2.70662189f,  2.62589192f,
        2.45808601f,  2.11155605f,  1.40505898f,  0.0f,         -2.66805005f, -5.1547761f,  -5.18490314f,
        -5.19710779f, -5.20451403f, -5.20967484f, -5.21354485f, -5.21658278f, -5.21904612f, -5.22108889f};
    for (size_t k = 0; k < std::size(measured); ++k)
        EXPECT_FLOAT_EQ(curve[40 * k], measured[k]) << "entry " << 40 * k;
    // The fall is strict: two equal neighbours fail as well, even near the ends where the curve is
    // almost flat.
    for (size_t i = 1; i < curve.size(); ++i)
        ASSERT_LT(curve[i], curve[i - 1]) << "entry " << i;
}

TEST(TrebleBoosterKernel, BoostsTheTrebleFarAboveTheBass)
{
    for (const float decade : {0.0f, 1.0f, 2.0f})
    {
        EXPECT_GT(trebleGainDb(decade, 0.5f, 3000.0f), 30.0) << "decade " << decade;
        EXPECT_GT(trebleGainDb(decade, 0.5f, 3000.0f) - trebleGainDb(decade, 0.5f, 100.0f), 20.0)
            << "decade " << decade;
    }
}

// Volume scales the first voicing alone; it closes the low-pass of the second and deepens the high
// shelf of the third.
TEST(TrebleBoosterKernel, VolumeMovesTheToneOnlyInTheLaterVoicings)
{
    struct Case
    {
        float decade, hz, minimumCutDb, maximumCutDb;
    };
    for (const Case c : {Case{0, 12000, -0.01, 0.01}, Case{1, 12000, 3.0, 12.0}, Case{2, 14000, 5.0, 10.0}})
    {
        // Each gain is taken relative to 1 kHz at the same volume, which removes the plain
        // loudness change. What remains in quiet - loud is the treble lost as the volume goes up.
        const double quiet = trebleGainDb(c.decade, 0.1f, c.hz) - trebleGainDb(c.decade, 0.1f, 1000.0f);
        const double loud = trebleGainDb(c.decade, 1.0f, c.hz) - trebleGainDb(c.decade, 1.0f, 1000.0f);
        EXPECT_GE(quiet - loud, c.minimumCutDb) << "decade " << c.decade;
        EXPECT_LE(quiet - loud, c.maximumCutDb) << "decade " << c.decade;
    }
    // From 0.1 to 1 is a factor of 10, or 20 dB, so volume is a linear gain in this voicing.
    EXPECT_NEAR(trebleGainDb(0, 1.0f, 1000.0f) - trebleGainDb(0, 0.1f, 1000.0f), 20.0, 1e-3);
}

TEST(TrebleBoosterKernel, AVoicingChangeStartsFromClearState)
{
    const auto x = sine(2000.0f, 0.05f, 1024, fs);
    TrebleBoosterKernel fresh, used;
    setTreble(fresh, 1, 0.5f);
    const auto expected = run(fresh, x);
    setTreble(used, 0, 0.5f);
    run(used, sine(500.0f, 0.3f, 700, fs));
    // No reset is called between the two runs, so the voicing change itself has to clear the state
    // left by the 500 Hz tone.
    used.setDecade(1.0f);
    EXPECT_EQ(run(used, x), expected);
}

TEST(TrebleBoosterKernel, DecadesBeyondTheEndsTakeTheNearestEnd)
{
    const auto x = sine(2000.0f, 0.05f, 1024, fs);
    struct Case
    {
        float given, voicing;
    };
    // A fraction is cut and not rounded, so 2.9 selects 2. Values outside the range are held at 0
    // or 2.
    for (const Case c : {Case{-1.0f, 0.0f}, Case{2.9f, 2.0f}, Case{7.0f, 2.0f}})
    {
        TrebleBoosterKernel given, voicing;
        setTreble(given, c.given, 0.5f);
        setTreble(voicing, c.voicing, 0.5f);
        EXPECT_EQ(run(given, x), run(voicing, x)) << c.given;
    }
}
