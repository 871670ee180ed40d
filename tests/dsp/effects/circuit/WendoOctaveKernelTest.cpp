#include "dsp/effects/circuit/WendoOctaveKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

void start(WendoOctaveKernel& k, float distortion = 0.7f, bool octaveUp = true, bool oversampled = true)
{
    prepareKernel(k, fs);
    k.setOversampling(oversampled);
    k.setVolume(0.2f);
    k.setTone(0.242f);
    k.setDistortion(distortion);
    k.setOctaveUp(octaveUp ? 1.0f : 0.0f);
    k.setFat(1.0f);
    k.reset(); // the rest of the switch's position, as when the pedal is engaged again
}
} // namespace

// Every value the element tables are given by, the end slopes beyond their ranges and the odd
// symmetry of the clipping element.
TEST(WendoOctaveKernel, ElementTablesPassTheirTellingValues)
{
    const WendoOctaveKernel::OctaveEquations octave;
    const WendoOctaveKernel::ToneEquations tone;
    WendoOctaveKernel k;
    k.prepare();
    const struct
    {
        const QN::ZRB::TK::TransferCurveTable& table;
        double x, y;
    } cases[] = {
        {octave.curveDiode, -1, -2.6000009e-6},  {octave.curveDiode, -0.2, -2.5792849e-6},
        {octave.curveDiode, 0, 5.5e-20},         {octave.curveDiode, 0.1, 2.6413460e-5},
        {octave.curveDiode, 0.2, 3.0842191e-4},  {octave.curveDiode, 0.4, 9.3845930e-3},
        {octave.curveDiode, 0.6, 0.032288119},   {octave.curveDiode, 1, 0.087481007},
        {octave.curveI2, 0, -2.5562250e-10},     {octave.curveI2, 0.5, 1.0248080e-8},
        {octave.curveI2, 0.7, 2.7425401e-7},     {octave.curveI2, 0.9, 7.6498298e-5},
        {octave.curveI2, 1, 1.6495460e-4},       {octave.curveI0Off, 0.4, 9.981954e-4},
        {octave.curveI0Off, 0.62, 1.0179901e-3}, {octave.curveI0Off, 0.664, 1.0260770e-3},
        {octave.curveI0Off, 0.708, 7.486845e-4}, {octave.curveI0Off, 0.752, 3.758375e-4},
        {octave.curveI0Off, 0.796, 7.795455e-6}, {octave.curveI0Off, 0.84, 6.457724e-10},
        {octave.curveI1Off, 0.4, -1.0769690e-3}, {octave.curveI1Off, 0.62, -1.0517330e-3},
        {octave.curveI1Off, 0.708, -7.455962e-4}, {octave.curveI1Off, 0.796, -7.775383e-6},
        {octave.curveI1Off, 0.84, -3.758124e-10}, {octave.curveI0On, 0.4, 1.0300990e-3},
        {octave.curveI0On, 0.664, 1.0590930e-3}, {octave.curveI0On, 0.708, 8.026271e-4},
        {octave.curveI0On, 0.796, 2.1011990e-8}, {octave.curveI0On, 0.84, 6.760020e-10},
        {octave.curveI1On, 0.4, -1.1066670e-3},  {octave.curveI1On, 0.664, -1.0600711e-3},
        {octave.curveI1On, 0.708, -7.959221e-4}, {octave.curveI1On, 0.796, -2.0812100e-8},
        {octave.curveI1On, 0.84, -3.959646e-10}, {tone.clipCurve, 0, 0},
        {tone.clipCurve, 0.25, 3.9917691e-7},    {tone.clipCurve, 0.5, 6.9133028e-5},
        {tone.clipCurve, 0.75, 0.010844190},     {tone.clipCurve, 1, 0.22943670},
        {tone.clipCurve, 1.5, 1.1603340},        {tone.clipCurve, 2, 2.1974640},
        {tone.clipCurve, 3, 4.3363390},          {tone.clipCurve, 4, 6.5048709},
        {tone.clipCurve, -1, -0.22943670},       {tone.clipCurve, -3, -4.3363390},
        {k.outputTable, 0, 2.5756960e-10},       {k.outputTable, 0.25, 4.0150250e-10},
        {k.outputTable, 0.5, 2.0101311e-6},      {k.outputTable, 0.6, 2.4882740e-5},
        {k.outputTable, 0.8, 1.2826369e-4},      {k.outputTable, 1, 2.4826839e-4},
        {k.outputTable, 1.5, 5.6224398e-4},      {k.outputTable, 1.854, 7.6481159e-4},
        {k.outputTable, 2, 7.5586519e-4},
        // Beyond the ends: the end slopes.
        {octave.curveDiode, 1.5, 0.087481007 + 0.5 * 0.14339015}, {octave.curveDiode, -3, -2.6000009e-6},
        {tone.clipCurve, 5, 6.5048709 + 2.1761656},               {k.outputTable, 2.5, 7.5586519e-4 - 0.5 * 8.154893e-5},
    };
    for (const auto& c : cases)
    {
        // A telling value on the grid is the table's entry there; one between two entries (the clipping
        // element's at 0.25 and 0.75 V) is read within the linear interpolation's error; beyond the
        // ends the end slopes continue the curve.
        const auto& t = c.table;
        const double position = (c.x - t.xMin) * t.scale;
        const bool inside = c.x >= t.xMin && c.x <= t.xMax;
        double slope;
        if (inside && std::abs(position - std::round(position)) < 1e-3)
            EXPECT_FLOAT_EQ(t.table[size_t(std::lround(position))], float(c.y)) << c.x;
        else
            EXPECT_NEAR(t.lookupWithSlope(c.x, slope), c.y, (inside ? 1e-2 : 1e-6) * std::abs(c.y)) << c.x;
    }
    // The output element's maximum lies at 1.854 V.
    double before, after;
    k.outputTable.lookupWithSlope(1.85, before);
    k.outputTable.lookupWithSlope(1.86, after);
    EXPECT_GT(before, 0.0);
    EXPECT_LT(after, 0.0);
}

// The operating point loaded by reset is the circuits' rest: silence stays silent at every setting (within
// -70 dB at full Distortion and Volume, which amplify the rest's last digits).
TEST(WendoOctaveKernel, OperatingPointIsAtRest)
{
    for (float distortion : {0.0f, 1.0f})
        for (bool octaveUp : {true, false})
        {
            WendoOctaveKernel k;
            start(k, distortion, octaveUp);
            k.setVolume(1.0f);
            k.setTone(1.0f);
            const auto y = run(k, std::vector<float>(4800, 0.0f));
            for (size_t t = 0; t < y.size(); ++t)
                ASSERT_LT(std::abs(y[t]), 3e-4f) << distortion << " " << octaveUp << " " << t;
        }
}

// With Octave-Up on both half-waves add up: the octave above the played note carries many times the
// note's own energy; with it off the note dominates.
TEST(WendoOctaveKernel, OctaveUpPutsTheEnergyAnOctaveHigher)
{
    for (float amplitude : {0.05f, 0.2f, 0.5f})
    {
        double ratio[2];
        for (bool octaveUp : {false, true})
        {
            WendoOctaveKernel k;
            start(k, 0.7f, octaveUp);
            const auto y = run(k, sine(220.0f, amplitude, 24000, fs));
            ratio[octaveUp] = amplitudeAt(y, 440.0f, fs, 4800) / amplitudeAt(y, 220.0f, fs, 4800);
        }
        EXPECT_GT(ratio[1], 5.0) << amplitude;
        EXPECT_LT(ratio[0], 0.5) << amplitude;
    }
}

// Both Newton solves converge within a few iterations across the knob ranges, even for a very hot input.
TEST(WendoOctaveKernel, NewtonSolvesConvergeAcrossTheKnobRanges)
{
    for (float distortion : {0.0f, 0.5f, 1.0f})
        for (float toneValue : {0.0f, 1.0f})
            for (bool octaveUp : {false, true})
            {
                WendoOctaveKernel k;
                start(k, distortion, octaveUp, false);
                k.setTone(toneValue);
                k.setFat(toneValue);
                const auto x = sine(110.0f, 3.0f, 4800, fs);
                int worst = 0;
                for (size_t t = 0; t < x.size(); ++t)
                {
                    float y;
                    k.process(&x[t], &y, 1);
                    ASSERT_TRUE(k.octaveSolver.converged && k.toneSolver.converged) << t;
                    worst = std::max({worst, k.octaveSolver.iterations, k.toneSolver.iterations});
                }
                EXPECT_LE(worst, 20) << distortion << " " << toneValue << " " << octaveUp;
            }
}

// Tone raises the treble against the bass; Fat darkens; Volume raises the level.
TEST(WendoOctaveKernel, ToneFatAndVolumeMoveTheirBands)
{
    auto bands = [](float toneValue, float fatValue, float volumeValue)
    {
        WendoOctaveKernel k;
        start(k, 0.7f, true);
        k.setTone(toneValue);
        k.setFat(fatValue);
        k.setVolume(volumeValue);
        const double low = rms(run(k, sine(150.0f, 0.05f, 24000, fs)), 4800);
        k.reset();
        const double high = rms(run(k, sine(1500.0f, 0.05f, 24000, fs)), 4800);
        return std::pair{low, high};
    };
    const auto [darkLow, darkHigh] = bands(0.0f, 1.0f, 0.5f);
    const auto [brightLow, brightHigh] = bands(1.0f, 1.0f, 0.5f);
    EXPECT_GT(brightHigh / brightLow, 1.1 * darkHigh / darkLow);
    const auto [thinLow, thinHigh] = bands(1.0f, 0.0f, 0.5f);
    EXPECT_GT(thinHigh / thinLow, 2.0 * brightHigh / brightLow);
    const auto [quietLow, quietHigh] = bands(1.0f, 1.0f, 0.1f);
    EXPECT_GT(brightLow, 2.0 * quietLow);
    EXPECT_GT(brightHigh, 2.0 * quietHigh);
}

// Octave-Up changes no matrix; Fat rebuilds the tone circuit only; a transistor voltage beyond 35 Vt
// continues the exponential along its tangent.
TEST(WendoOctaveKernel, SwitchesRebuildOnlyWhatTheyChange)
{
    WendoOctaveKernel k;
    start(k);
    const double octaveAd = k.octaveCircuit.Ad[10], toneAd = k.toneCircuit.Ad[48];
    k.setOctaveUp(0.0f);
    EXPECT_FALSE(k.octaveEquations.octaveUp);
    EXPECT_EQ(k.octaveCircuit.Ad[10], octaveAd);
    EXPECT_EQ(k.toneCircuit.Ad[48], toneAd);
    k.setFat(0.0f);
    EXPECT_EQ(k.octaveCircuit.Ad[10], octaveAd);
    EXPECT_NE(k.toneCircuit.Ad[48], toneAd);

    double slope;
    EXPECT_DOUBLE_EQ(WendoOctaveKernel::limitedExp(2.0, slope), std::exp(2.0));
    EXPECT_DOUBLE_EQ(WendoOctaveKernel::limitedExp(36.0, slope), 2.0 * 1586013452313430.8);
    EXPECT_DOUBLE_EQ(slope, 1586013452313430.8);
    EXPECT_TRUE(std::isfinite(WendoOctaveKernel::limitedExp(1e6, slope)));
}
