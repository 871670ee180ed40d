#include "dsp/effects/circuit/WendoOctaveKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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
// The tone circuit's denominators: of the Tone network's entries and of the Distortion network's.
double toneDenominator(double t)
{
    return 0.8959166839663075 * t * t - 0.9348890597188418 * t - 1.0;
}
double distortionDenominator(double r)
{
    return 0.8364001338240215 * r * r - r - 0.2791508257550412;
}

// Every continuous entry of the tone circuit at Tone t, Distortion r and Fat, in block order.
std::vector<double> toneEntries(double t, double r, bool fat)
{
    WendoOctaveKernel k;
    prepareKernel(k, fs);
    k.setFat(fat ? 1.0f : 0.0f);
    k.setTone(float(t));
    k.setDistortion(float(r));
    return continuousEntries(k.toneCircuit);
}

// The octave circuit's continuous blocks A, B, C, D, E, F at Distortion r, in one list.
std::vector<double> octaveEntries(WendoOctaveKernel& k, float r)
{
    k.setDistortion(r);
    using Circuit = WendoOctaveKernel::OctaveCircuit;
    constexpr int n = Circuit::order, inputs = Circuit::inputs, currents = Circuit::currents;
    constexpr int ports = Circuit::ports;
    const auto& m = k.octaveCircuit;
    std::vector<double> e;
    for (const auto& [block, size] : {std::pair{m.A, n * n}, {m.B, n * inputs}, {m.C, n * currents},
                                      {m.D, ports * n}, {m.E, ports * inputs}, {m.F, ports * currents}})
        e.insert(e.end(), block, block + size);
    return e;
}

double octaveDenominator(double r)
{
    return 0.312930279133809 * r * r - r - 0.27420528338573164;
}

// A value the element curve is given by, in a table of Table.
template <typename Table> struct TellingValue
{
    const Table& table;
    double x, y;
};

// A telling value on the grid is the table's entry there; one between two entries (the clipping element's
// at 0.25 and 0.75 V) is read within the linear interpolation's error; beyond the ends the end slopes
// continue the curve.
template <typename Cases> void expectTellingValues(const Cases& cases)
{
    for (const auto& c : cases)
    {
        const auto& t = c.table;
        const double position = (c.x - t.xMin) * t.scale;
        const bool inside = c.x >= t.xMin && c.x <= t.xMax;
        double slope;
        if (inside && std::abs(position - std::round(position)) < 1e-3)
            EXPECT_FLOAT_EQ(float(t.table[size_t(std::lround(position))]), float(c.y)) << c.x;
        else
            EXPECT_NEAR(t.lookupWithSlope(c.x, slope), c.y, (inside ? 1e-2 : 1e-6) * std::abs(c.y)) << c.x;
    }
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
    const TellingValue<QN::ZRB::TK::RoundedCurveTable> octaveCases[] = {
        {octave.curveDiode, -1, -2.6000009e-6},
        {octave.curveDiode, -0.2, -2.5792849e-6},
        {octave.curveDiode, 0, 5.5e-20},
        {octave.curveDiode, 0.1, 2.6413460e-5},
        {octave.curveDiode, 0.2, 3.0842191e-4},
        {octave.curveDiode, 0.4, 9.3845930e-3},
        {octave.curveDiode, 0.6, 0.032288119},
        {octave.curveDiode, 1, 0.087481007},
        {octave.curveI2, 0, -2.5562250e-10},
        {octave.curveI2, 0.5, 1.0248080e-8},
        {octave.curveI2, 0.7, 2.7425401e-7},
        {octave.curveI2, 0.9, 7.6498298e-5},
        {octave.curveI2, 1, 1.6495460e-4},
        {octave.curveI0Off, 0.4, 9.981954e-4},
        {octave.curveI0Off, 0.62, 1.0179901e-3},
        {octave.curveI0Off, 0.664, 1.0260770e-3},
        {octave.curveI0Off, 0.708, 7.486845e-4},
        {octave.curveI0Off, 0.752, 3.758375e-4},
        {octave.curveI0Off, 0.796, 7.795455e-6},
        {octave.curveI0Off, 0.84, 6.457724e-10},
        {octave.curveI1Off, 0.4, -1.0769690e-3},
        {octave.curveI1Off, 0.62, -1.0517330e-3},
        {octave.curveI1Off, 0.708, -7.455962e-4},
        {octave.curveI1Off, 0.796, -7.775383e-6},
        {octave.curveI1Off, 0.84, -3.758124e-10},
        {octave.curveI0On, 0.4, 1.0300990e-3},
        {octave.curveI0On, 0.664, 1.0590930e-3},
        {octave.curveI0On, 0.708, 8.026271e-4},
        {octave.curveI0On, 0.796, 2.1011990e-8},
        {octave.curveI0On, 0.84, 6.760020e-10},
        {octave.curveI1On, 0.4, -1.1066670e-3},
        {octave.curveI1On, 0.664, -1.0600711e-3},
        {octave.curveI1On, 0.708, -7.959221e-4},
        {octave.curveI1On, 0.796, -2.0812100e-8},
        {octave.curveI1On, 0.84, -3.959646e-10},
        // Beyond the ends: the end slopes.
        {octave.curveDiode, 1.5, 0.087481007 + 0.5 * 0.14339015},
        {octave.curveDiode, -3, -2.6000009e-6},
    };
    const TellingValue<QN::ZRB::TK::TransferCurveTable> otherCases[] = {
        {tone.clipCurve, 0, 0},
        {tone.clipCurve, 0.25, 3.9917691e-7},
        {tone.clipCurve, 0.5, 6.9133028e-5},
        {tone.clipCurve, 0.75, 0.010844190},
        {tone.clipCurve, 1, 0.22943670},
        {tone.clipCurve, 1.5, 1.1603340},
        {tone.clipCurve, 2, 2.1974640},
        {tone.clipCurve, 3, 4.3363390},
        {tone.clipCurve, 4, 6.5048709},
        {tone.clipCurve, -1, -0.22943670},
        {tone.clipCurve, -3, -4.3363390},
        {k.outputTable, 0, 2.5756960e-10},
        {k.outputTable, 0.25, 4.0150250e-10},
        {k.outputTable, 0.5, 2.0101311e-6},
        {k.outputTable, 0.6, 2.4882740e-5},
        {k.outputTable, 0.8, 1.2826369e-4},
        {k.outputTable, 1, 2.4826839e-4},
        {k.outputTable, 1.5, 5.6224398e-4},
        {k.outputTable, 1.854, 7.6481159e-4},
        {k.outputTable, 2, 7.5586519e-4},
        // Beyond the ends: the end slopes.
        {tone.clipCurve, 5, 6.5048709 + 2.1761656},
        {k.outputTable, 2.5, 7.5586519e-4 - 0.5 * 8.154893e-5},
    };
    expectTellingValues(octaveCases);
    expectTellingValues(otherCases);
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

// The pedal keeps its gain: at full Volume a 0.2 note at 220 Hz comes out above -30 dBFS at the default
// Distortion and above -50 dBFS with none, where the Distortion network all but shunts the fuzz stage's
// input.
TEST(WendoOctaveKernel, FullVolumeKeepsTheLevel)
{
    const struct
    {
        float distortion;
        double floorDb;
    } cases[] = {{0.7f, -30.0}, {0.0f, -50.0}};
    for (const auto& c : cases)
    {
        WendoOctaveKernel k;
        start(k, c.distortion);
        k.setVolume(1.0f);
        const double level = 20.0 * std::log10(rms(run(k, sine(220.0f, 0.2f, 48000, fs)), 24000));
        EXPECT_GT(level, c.floorDb) << c.distortion;
        EXPECT_LT(level, -18.0) << c.distortion;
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

// A Newton step of the octave circuit is taken without evaluating its end when each port's step stays on
// one straight piece of every table the port reads (a cell, or an end line beyond the range): the
// currents moved along their slopes are then the currents at the end, to the last digits. A step that
// leaves a piece is refused; with Octave-Up off the second rectifier's port reads no table.
TEST(WendoOctaveKernel, OctaveStepsOnOnePieceAreTakenExactly)
{
    WendoOctaveKernel::OctaveEquations e;
    // A point a tenth into a cell of the table's grid.
    const auto inCell = [](const QN::ZRB::TK::RoundedCurveTable& t, int k)
    { return double(t.xMin) + (k + 0.1) / double(t.scale); };
    // The splitter's point at 0.708 V, where its curves bend.
    const double splitter = inCell(e.curveI0On, 1610), diode = inCell(e.curveDiode, 350);
    const struct
    {
        bool octaveUp;
        WendoOctaveKernel::Vector3 w, step;
        bool taken;
    } cases[] = {
        {true, {splitter, diode, diode}, {3e-4, 1e-3, -1e-4}, true},
        {true, {splitter, diode, diode}, {5e-4, 0.0, 0.0}, false}, // past the splitter's cell
        {true, {splitter, diode, diode}, {0.0, 0.0, 3e-3}, false}, // past the rectifier's cell
        {true, {splitter, diode, -1.5}, {0.0, 0.0, 0.2}, true},    // along the end line below the range
        {true, {splitter, diode, -1.5}, {0.0, 0.0, 0.6}, false},   // from the end line into the range
        {true, {1.1, 1.5, diode}, {0.05, 0.3, 0.0}, true},         // past the tables' ends, on their lines
        {false, {splitter, diode, diode}, {0.0, 0.0, 3e-3}, true}, // the second rectifier is off
    };
    for (const auto& c : cases)
    {
        e.octaveUp = c.octaveUp;
        WendoOctaveKernel::Vector3 r, end;
        WendoOctaveKernel::Matrix3 j;
        e.evaluate(c.w, r, j);
        const auto before = e.currents;
        ASSERT_EQ(e.takesUnevaluated(c.step), c.taken) << c.w[0] << " " << c.w[2] << " " << c.step[2];
        if (!c.taken)
        {
            EXPECT_EQ(e.currents, before); // left alone
            continue;
        }
        const auto taken = e.currents;
        for (int k = 0; k < 3; ++k)
            end[size_t(k)] = c.w[size_t(k)] + c.step[size_t(k)];
        e.evaluate(end, r, j);
        for (size_t k = 0; k < taken.size(); ++k)
            EXPECT_NEAR(taken[k], e.currents[k], 1e-12 * std::abs(e.currents[k]) + 1e-24) << k;
    }
}

// A circuit's carried step against the circuit's own step over a few hundred samples, its moving input a
// tone and its currents a smooth law of the port voltages: a term the step leaves out as empty that the
// circuit's structure does not leave empty would put it off by the order of that term.
template <unsigned Fixed, typename Step, typename Circuit>
void expectStepsAsItsCircuit(const Step& step, const Circuit& circuit,
                             const std::array<double, Circuit::inputs>& fixedInputs, double amplitude)
{
    auto c = step.carry(circuit);
    auto s = circuit.template stepper<Fixed>(fixedInputs);
    for (int n = 0; n < 300; ++n)
    {
        auto u = fixedInputs;
        u.back() = amplitude * std::sin(0.05 * n);
        std::array<double, Circuit::order> z;
        std::array<double, 3> expectedP;
        s.predict(u, z, expectedP);
        const auto p = step.advance(c, {u.back()});
        for (int q = 0; q < 3; ++q)
            ASSERT_NEAR(p[size_t(q)], expectedP[size_t(q)], 1e-9 * (1.0 + std::abs(expectedP[size_t(q)])))
                << n;
        for (int j = 0; j < Circuit::currents; ++j)
            c.i[j] = s.i[size_t(j)] = 1e-3 * std::tanh(expectedP[size_t(j % 3)] + 0.1 * j);
        const double expected = s.complete(z, u);
        ASSERT_NEAR(step.output(c.rows, c.i), expected, 1e-9 * (1.0 + std::abs(expected))) << n;
    }
}

// The octave and tone steps leave out the terms their circuits' structure leaves empty, at every knob's
// ends, with and without oversampling and at two sample rates: the steps still play as their circuits'.
TEST(WendoOctaveKernel, CarriedStepsLeaveOutOnlyEmptyTerms)
{
    for (const float rate : {44100.0f, 96000.0f})
        for (const bool oversampled : {false, true})
            for (const float distortion : {0.0f, 1.0f})
                for (const float tone : {0.0f, 1.0f})
                    for (const float fat : {0.0f, 1.0f})
                    {
                        WendoOctaveKernel k;
                        prepareKernel(k, rate);
                        k.setOversampling(oversampled);
                        k.setDistortion(distortion);
                        k.setTone(tone);
                        k.setFat(fat);
                        SCOPED_TRACE(testing::Message() << rate << " " << oversampled << " " << distortion
                                                        << " " << tone << " " << fat);
                        expectStepsAsItsCircuit<0b01>(k.octaveStep, k.octaveCircuit, {9.0, 0.0}, 0.7);
                        expectStepsAsItsCircuit<0b011>(k.toneStep, k.toneCircuit, {9.0, 4.3e-7, 0.0}, 1.0);
                    }
}

// Octave-Up changes no matrix; Fat rebuilds the tone circuit only; a transistor voltage beyond 35 Vt
// continues the exponential along its tangent.
TEST(WendoOctaveKernel, SwitchesRebuildOnlyWhatTheyChange)
{
    WendoOctaveKernel k;
    start(k);
    constexpr int fatDiagonal = 2 * 7 + 2; // the Fat capacitor's state is the tone circuit's x2
    const double octaveAd = k.octaveCircuit.Ad[10], toneAd = k.toneCircuit.Ad[fatDiagonal];
    k.setOctaveUp(0.0f);
    EXPECT_FALSE(k.octaveEquations.octaveUp);
    EXPECT_EQ(k.octaveCircuit.Ad[10], octaveAd);
    EXPECT_EQ(k.toneCircuit.Ad[fatDiagonal], toneAd);
    k.setFat(0.0f);
    EXPECT_EQ(k.octaveCircuit.Ad[10], octaveAd);
    EXPECT_NE(k.toneCircuit.Ad[fatDiagonal], toneAd);

    double slope;
    EXPECT_DOUBLE_EQ(WendoOctaveKernel::limitedExp(2.0, slope), std::exp(2.0));
    EXPECT_DOUBLE_EQ(WendoOctaveKernel::limitedExp(36.0, slope), 2.0 * 1586013452313430.8);
    EXPECT_DOUBLE_EQ(slope, 1586013452313430.8);
    EXPECT_TRUE(std::isfinite(WendoOctaveKernel::limitedExp(1e6, slope)));
}

// Every entry of the tone circuit's continuous blocks is a polynomial of at most second degree in Tone
// and in Distortion over one of three denominators: none, the Tone network's or the Distortion
// network's. Fitted on a 3 x 3 grid, it holds off the grid to 1e-11 of its size (a denominator off by
// 1e-8 in a coefficient fails); both networks' denominators are needed, and the Fat capacitor's row
// scales with 1/Cf alone.
TEST(WendoOctaveKernel, ToneEntriesShareTheirDenominators)
{
    const std::array<double, 3> ts = {0.0, 0.5, 1.0}, rs = {0.0, 0.5, 1.0};
    const std::array<double (*)(double, double), 3> denominators = {
        [](double, double) { return 1.0; }, [](double t, double) { return toneDenominator(t); },
        [](double, double r) { return distortionDenominator(r); }};
    std::array<std::array<std::vector<double>, 3>, 3> grid;
    for (size_t a = 0; a < 3; ++a)
        for (size_t b = 0; b < 3; ++b)
            grid[a][b] = toneEntries(ts[a], rs[b], true);
    std::vector<std::pair<double, double>> offGrid;
    for (float t : {0.1f, 0.3f, 0.8f})
        for (float r : {0.2f, 0.7f, 0.95f})
            offGrid.emplace_back(t, r); // the knobs' values as the kernel holds them
    std::vector<std::vector<double>> offValues;
    for (const auto& [t, r] : offGrid)
        offValues.push_back(toneEntries(t, r, true));

    const size_t count = grid[0][0].size();
    std::array<int, 3> uses{};
    for (size_t j = 0; j < count; ++j)
    {
        int found = -1;
        for (size_t kind = 0; kind < 3 && found < 0; ++kind)
        {
            const auto times = [&](double e, double t, double r) { return e * denominators[kind](t, r); };
            const auto fitted = [&](double t, double r)
            {
                std::array<double, 3> alongT;
                for (size_t a = 0; a < 3; ++a)
                {
                    std::array<double, 3> alongR;
                    for (size_t b = 0; b < 3; ++b)
                        alongR[b] = times(grid[a][b][j], ts[a], rs[b]);
                    alongT[a] = quadraticAt(rs, alongR, r);
                }
                return quadraticAt(ts, alongT, t);
            };
            double scale = 0.0;
            for (size_t a = 0; a < 3; ++a)
                for (size_t b = 0; b < 3; ++b)
                    scale = std::max(scale, std::abs(times(grid[a][b][j], ts[a], rs[b])));
            bool holds = true;
            for (size_t p = 0; p < offGrid.size(); ++p)
            {
                const auto [t, r] = offGrid[p];
                holds = holds && std::abs(times(offValues[p][j], t, r) - fitted(t, r)) <= 1e-11 * scale;
            }
            if (holds) found = int(kind);
        }
        ASSERT_GE(found, 0) << "entry " << j;
        ++uses[size_t(found)];
    }
    EXPECT_GT(uses[1], 0);
    EXPECT_GT(uses[2], 0);

    // The Fat capacitor's state (x2): its rows of A, B and C are Cf times smaller with Fat on.
    const auto on = toneEntries(0.3, 0.6, true), off = toneEntries(0.3, 0.6, false);
    const auto inFatRow = [](size_t j)
    { return (j < 49 && j / 7 == 2) || (j >= 49 && j < 91 && (j - 49) % 21 / 3 == 2); };
    for (size_t j = 0; j < count; ++j)
        if (inFatRow(j))
            EXPECT_NEAR(on[j] * 4.7e-8, off[j] * 1e-9, 1e-12 * std::abs(off[j] * 1e-9)) << j;
        else
            EXPECT_EQ(on[j], off[j]) << j;
}

// The rest loaded by reset is an equilibrium of the tone circuit and of the volume stage at every
// setting: a sample of silence moves no state by more than 1e-9 of its size (of 1 V for states at rest
// at 0 V). The volume stage rests at s1 = 0 for every Volume: its first row fixes s0 - s1 by the output
// element's current, and the second then leaves s1 no other value.
TEST(WendoOctaveKernel, ToneRestIsAnEquilibrium)
{
    const struct
    {
        float tone, distortion, volume;
        bool fat, octaveUp;
    } settings[] = {{0.0f, 0.0f, 1.0f, false, true},
                    {0.242f, 0.7f, 0.2f, true, true},
                    {1.0f, 1.0f, 0.5f, true, false},
                    {0.5f, 0.3f, 0.0f, false, false}};
    for (const auto& s : settings)
    {
        WendoOctaveKernel k;
        start(k, s.distortion, s.octaveUp, false);
        k.setTone(s.tone);
        k.setFat(s.fat ? 1.0f : 0.0f);
        k.setVolume(s.volume);
        k.reset();
        const std::vector<double> x(k.toneCircuit.x, k.toneCircuit.x + 7);
        const std::array<double, 2> v = {k.volumeStage.state(0), k.volumeStage.state(1)};
        EXPECT_EQ(v[1], 0.0);
        const float silence = 0.0f;
        float y;
        k.process(&silence, &y, 1);
        for (size_t j = 0; j < 7; ++j)
            EXPECT_NEAR(k.toneCircuit.x[j], x[j], 1e-9 * std::max(1.0, std::abs(x[j]))) << j << " " << s.tone;
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(k.volumeStage.state(j), v[size_t(j)], 1e-9 * std::max(1.0, std::abs(v[size_t(j)])))
                << j << " " << s.volume;
        EXPECT_LT(std::abs(y), 1e-7f);

        // A volume state off s1 = 0 with the same s0 - s1 is none: it drifts.
        const double s1 = 1.3339138591916821e-5;
        k.volumeStage.state(0) = k.volumeStage.state(0) + s1;
        k.volumeStage.state(1) = s1;
        k.process(&silence, &y, 1);
        EXPECT_GT(std::abs(k.volumeStage.state(1) - s1), 1e-7) << s.volume;
    }
}

// Every entry of the octave circuit's blocks is a quadratic in Distortion over the Distortion network's
// denominator: fitted at three settings, the numerators hold far off them. No entry's pole cancels, and
// the network's legs give the numerators r + 0.0044 (the supply's drive through the drive leg) and
// r + 0.2734582959641256 (the drive side's own conductance).
TEST(WendoOctaveKernel, OctaveEntriesShareTheDistortionDenominator)
{
    WendoOctaveKernel k;
    start(k);
    const std::array<double, 3> rs = {0.0, 0.5, 1.0};
    std::array<std::vector<double>, 3> at;
    for (size_t a = 0; a < 3; ++a)
        at[a] = octaveEntries(k, float(rs[a]));
    const double disc = std::sqrt(1.0 + 4.0 * 0.312930279133809 * 0.27420528338573164);
    const double roots[2] = {(1.0 - disc) / (2.0 * 0.312930279133809),
                             (1.0 + disc) / (2.0 * 0.312930279133809)};
    bool supplyFactor = false, driveFactor = false;
    for (size_t j = 0; j < at[0].size(); ++j)
    {
        // The numerator n(r) = c2 r^2 + c1 r + c0 through the three settings.
        std::array<double, 3> n;
        for (size_t a = 0; a < 3; ++a)
            n[a] = at[a][j] * octaveDenominator(rs[a]);
        const double c0 = n[0], c2 = 2.0 * (n[2] - 2.0 * n[1] + n[0]), c1 = n[2] - n[0] - c2;
        const auto numerator = [&](double r) { return (c2 * r + c1) * r + c0; };
        const double scale = std::max({std::abs(c0), std::abs(c1), std::abs(c2)});
        for (float r : {0.25f, 0.75f, -0.125f, 2.0f, 3.0f})
            ASSERT_NEAR(octaveEntries(k, r)[j] * octaveDenominator(r), numerator(r), 1e-9 * scale)
                << j << " " << r;
        const bool constant = std::abs(at[0][j] - at[1][j]) <= 1e-12 * std::abs(at[0][j]) &&
                              std::abs(at[0][j] - at[2][j]) <= 1e-12 * std::abs(at[0][j]);
        for (double root : roots)
            EXPECT_TRUE(constant || std::abs(numerator(root)) > 1e-6 * scale) << j << " at " << root;
        if (c1 != 0.0 && std::abs(c2) <= 1e-12 * scale)
        {
            const double root = -c0 / c1;
            supplyFactor = supplyFactor || std::abs(root + 0.0044) <= 1e-8 * 0.0044;
            driveFactor = driveFactor || std::abs(root + 0.2734582959641256) <= 1e-8 * 0.2734582959641256;
        }
    }
    EXPECT_TRUE(supplyFactor);
    EXPECT_TRUE(driveFactor);
}

// The octave circuit's rest, loaded by reset, is its equilibrium at every Distortion setting with Octave-Up
// on and off: one step of silence moves no state (by more than 1e-9 of the state or of 1 V). With
// Octave-Up on the splitter rests at its measured port voltage; its base at its divider's bias raised by
// the base current it carries, and the wiper, which carries no direct current, at its divider's bias.
TEST(WendoOctaveKernel, OctaveRestIsAnEquilibriumAtEveryDistortion)
{
    for (float distortion : {0.0f, 0.3f, 0.7f, 1.0f})
        for (bool octaveUp : {true, false})
            for (bool oversampled : {false, true})
            {
                WendoOctaveKernel k;
                start(k, distortion, octaveUp, oversampled);
                const auto& m = k.octaveCircuit;
                const std::vector<double> rest(m.x, m.x + m.order);
                if (octaveUp)
                {
                    EXPECT_NEAR(m.portValues[0], 0.7554362388359409, 1e-6 * 0.7554362388359409);
                    const double base = 1.7419354838709677 + m.i[2] * 19354.838709677417;
                    EXPECT_NEAR(rest[0], base, 1e-9 * base);
                }
                constexpr double wiper = 0.80717488789237668;
                EXPECT_NEAR(rest[4], wiper, 1e-9 * wiper);
                EXPECT_NEAR(rest[3] + rest[5], wiper, 1e-9 * wiper); // the output capacitor's far end
                const float silence = 0.0f;
                float y;
                k.process(&silence, &y, 1);
                for (size_t j = 0; j < rest.size(); ++j)
                    EXPECT_NEAR(m.x[j], rest[j], 1e-9 * std::max(std::abs(rest[j]), 1.0))
                        << distortion << " " << octaveUp << " " << oversampled << " " << j;
            }
}

// Turning Distortion up drives the fuzz stage harder: with a 220 Hz note its transistor's base-emitter
// voltage swings further, and the note comes out with more of its harmonics against the note itself,
// with Octave-Up off and on (where the fuzz stage already saturates, so they grow less). The splitter
// ahead of the Distortion network swings alike at every setting.
TEST(WendoOctaveKernel, DistortionRaisesTheHarmonics)
{
    const std::array<float, 3> settings = {0.0f, 0.5f, 1.0f};
    const auto swingOf = [](const std::vector<double>& v)
    { return *std::ranges::max_element(v) - *std::ranges::min_element(v); };
    for (bool octaveUp : {false, true})
    {
        std::array<double, 3> swing{}, splitterSwing{}, harmonics{};
        for (size_t a = 0; a < settings.size(); ++a)
        {
            WendoOctaveKernel k;
            start(k, settings[a], octaveUp);
            const auto x = sine(220.0f, 0.2f, 24000, fs);
            std::vector<float> y(x.size());
            std::vector<double> base, splitter;
            for (size_t t = 0; t < x.size(); ++t)
            {
                k.process(&x[t], &y[t], 1);
                if (t < x.size() - 4800) continue;
                base.push_back(k.toneCircuit.portValues[0]);
                splitter.push_back(k.octaveCircuit.portValues[0]);
            }
            swing[a] = swingOf(base);
            splitterSwing[a] = swingOf(splitter);
            double power = 0.0;
            for (int h = 2; h <= 8; ++h)
                power += std::pow(amplitudeAt(y, 220.0f * float(h), fs, 4800), 2.0);
            harmonics[a] = std::sqrt(power) / amplitudeAt(y, 220.0f, fs, 4800);
        }
        for (size_t a = 1; a < settings.size(); ++a)
        {
            EXPECT_GT(swing[a], 1.3 * swing[a - 1]) << octaveUp << " " << settings[a];
            EXPECT_GT(harmonics[a], 1.05 * harmonics[a - 1]) << octaveUp << " " << settings[a];
            EXPECT_NEAR(splitterSwing[a], splitterSwing[0], 0.01 * splitterSwing[0])
                << octaveUp << " " << settings[a];
        }
    }
}

// The tone circuit's explicit solve, taken while its transistor's base-collector junction stays reverse-
// biased, plays as its Newton solve carried to the last digits: at the knobs' ends, with Fat on and off and
// with Octave-Up on and off, a loud and a quiet note differ by less than -60 dB of their level (or, for an
// output at or below -90 dBFS, by less than -130 dBFS), and the explicit solve takes most samples.
TEST(WendoOctaveKernel, ToneCircuitPlaysAsItsNewtonSolve)
{
    const struct
    {
        float distortion, tone;
        bool fat, octaveUp;
    } settings[] = {{0.7f, 0.242f, true, true},
                    {0.0f, 1.0f, false, true},
                    {1.0f, 0.0f, true, false},
                    {1.0f, 1.0f, false, false}};
    for (const auto& s : settings)
        for (const float amplitude : {0.3f, 0.003f})
        {
            std::vector<float> y[2];
            int direct = 0;
            const auto x = sine(220.0f, amplitude, 9600, fs);
            for (int solved = 0; solved < 2; ++solved)
            {
                WendoOctaveKernel k;
                start(k, s.distortion, s.octaveUp);
                k.setTone(s.tone);
                k.setFat(s.fat ? 1.0f : 0.0f);
                if (solved == 0)
                {
                    // The reference: Newton to the last digits, every step evaluated.
                    k.toneEquations.direct = false;
                    k.toneEquations.shortStep = {};
                    k.toneSolver.residualTolerance = 1e-17;
                    k.toneSolver.relativeStepTolerance = 1e-12;
                    k.toneSolver.absoluteStepTolerance = 1e-15;
                }
                y[solved].resize(x.size());
                for (size_t t = 0; t < x.size(); ++t)
                {
                    k.process(&x[t], &y[solved][t], 1);
                    direct += solved == 1 && k.toneSolver.iterations == 0 ? 1 : 0;
                }
            }
            std::vector<float> difference(x.size());
            for (size_t t = 0; t < x.size(); ++t)
                difference[t] = y[1][t] - y[0][t];
            const double level = rms(y[0]), bound = level > 3.16e-5 ? 1e-3 * level : 3.16e-7;
            EXPECT_LT(rms(difference), bound) << s.distortion << " " << s.fat << " " << amplitude;
            EXPECT_GT(direct, int(0.9 * double(x.size())))
                << s.distortion << " " << s.fat << " " << amplitude;
        }
}
