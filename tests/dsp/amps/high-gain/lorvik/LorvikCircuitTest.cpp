/*
 * Checks the amp's stored curves, its solved power-stage table and its tone networks against
 * stated numbers or a second way of computing them. The lead stack's closed form is compared with
 * a node-by-node model of the same circuit, both read through responseDb. The power stage is built
 * by the circuit and then read as a table of drive and two supply voltages. The graphic equalizer
 * is the one part that is played, with a sine at each band's centre.
 */
#include "dsp/amps/high-gain/lorvik/LorvikCircuit.h"

#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/amps/high-gain/lorvik/LorvikCurves.h"
#include "dsp/amps/high-gain/lorvik/LorvikGraphicEq.h"
#include "dsp/amps/high-gain/lorvik/LorvikToneNetworks.h"
#include "dsp/blocks/filters/NodalNetwork.h"
#include "dsp/blocks/filters/RcNetworkSystem.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;
// The 480 and 475 are the supplies at which the power-stage rows below are read. The two small
// values match in size the plate and screen currents of the row at drive 0.
const LorvikCircuit::Numbers rest{"", {{480.0f, 475.0f, 0.0f}, {486.5f, 0.08293266f, 0.0030187711f}, 0.0f}};

// The gain in dB of a continuous system at hz.
double responseDb(const ContinuousSystem<4>& s, double hz)
{
    using C = std::complex<double>;
    // Four rows of the system (jw I - A) x = b, with b as the fifth column. Its solution x holds
    // the states for a unit sine at the input.
    std::array<std::array<C, 5>, 4> m{};
    const C jw(0.0, 2.0 * std::numbers::pi * hz);
    for (size_t r = 0; r < 4; ++r)
    {
        for (size_t c = 0; c < 4; ++c)
            m[r][c] = (r == c ? jw : C(0.0)) - s.a[r][c];
        m[r][4] = s.b[r];
    }
    // The elimination works in place. Reading each unknown as m[k][4] / m[k][k] relies on the
    // other entries of its row having been cleared.
    EffectTest::eliminate(m);
    C y = s.d;
    for (size_t k = 0; k < 4; ++k)
        y += s.c[k] * m[k][4] / m[k][k];
    return 20.0 * std::log10(std::abs(y));
}

// The lead stack as the circuit it is: nodes 1 input, 2 T, 3 the treble wiper, 4 B, 5 N, 6 M, 7 between
// the shift capacitor and its switch.
ContinuousSystem<4> nodalLeadStack(double t, double b, double m, bool shift)
{
    // The wiper splits the treble pot into two parts that sum to 250 kOhm: t = 0.25 gives 187.5
    // kOhm towards T and 62.5 kOhm towards B. The bass clamp keeps its resistor between 250 Ohm
    // and 249.75 kOhm. The shift switch is 1 Ohm closed and 10 MOhm open, so the network keeps the
    // same nodes and four capacitors in both positions.
    const TK::NetworkResistor resistors[] = {{1, 5, 150e3},           {2, 3, 250e3 * (1.0 - t)},
                                             {3, 4, 250e3 * t},       {4, 6, 250e3 * std::clamp(b, 0.001, 0.999)},
                                             {6, 0, 10e3 * m},        {7, 2, shift ? 1.0 : 1e7}};
    const std::array<TK::NetworkCapacitor, 4> caps{{{1, 2, 250e-12}, {5, 4, 100e-9}, {5, 6, 47e-9}, {1, 7, 750e-12}}};
    // The source drives node 1, and the output is read at node 3, the treble wiper.
    return sourceToPortSystem(TK::nodalPortSystem<7, 4, 0>(resistors, caps, {}, 1, TK::NetworkPort::currentAt(3)));
}
} // namespace

TEST(LorvikCurves, TheTriodeCurvePassesItsStatedRowsIsCutOffBelowAndFallsThroughout)
{
    TK::TransferCurveTable curve;
    loadStoredCurve(curve, LorvikCurves::triode());
    // One step is about 0.001845012. The rows are printed rounded, so 0.09963 stands for 54 steps,
    // 0.0996306. Near 0 the curve falls about as fast as x rises, so reading off the grid point
    // could use up the 2e-5 tolerance.
    constexpr double lo = LorvikCurves::triodeLo, step = 2.952019 / 1600.0;
    const std::pair<double, double> rows[] = {
        {-0.90037, 0.814056}, {-0.80074, 0.744495}, {-0.5, 0.483638},    {-0.19926, 0.197128},
        {-0.09963, 0.099128}, {0.0, 0.0},           {0.09963, -0.100078}, {0.19926, -0.200950},
        {0.5, -0.508378},     {0.80074, -0.808005}, {1.0, -0.951814},     {1.19926, -0.987956},
        {1.49999, -0.997429}, {1.845012, -1.0}};
    // Stated to six places, read at the grid point nearest each.
    for (const auto& [x, y] : rows)
        EXPECT_NEAR(curve.lookup(float(lo + std::round((x - lo) / step) * step)), y, 2e-5) << x;
    // The first 104 grid points lie in cutoff and must hold one constant value.
    for (int i = 0; i < 104; ++i)
        EXPECT_FLOAT_EQ(curve.lookup(float(lo + i * step)), LorvikCurves::triodeCutoff) << i;
    for (int i = 1; i < LorvikCurves::triodePoints; ++i)
        EXPECT_LE(curve.lookup(float(lo + i * step)), curve.lookup(float(lo + (i - 1) * step))) << i;
    // Far outside the grid the curve must stay at its end values and not run on along a slope.
    EXPECT_FLOAT_EQ(curve.lookup(-4.0f), LorvikCurves::triodeCutoff);
    EXPECT_FLOAT_EQ(curve.lookup(4.0f), -1.0f);
}

TEST(LorvikCurves, ThePowerStagePassesItsRestCurveAndSpansTheStatedCeilingsAndGains)
{
    LorvikCircuit circuit(rest);
    // The table is read only after build().
    circuit.build();
    const SolvedNonlinearityTable& table = circuit.powerTable();
    // A lookup writes three values, in the order output, plate current, screen current, so the
    // buffer must hold three floats. Calls that give only a drive read the rest supplies.
    const auto at = [&](float drive, float plate = 480.0f, float screen = 475.0f)
    {
        std::array<float, 3> out{};
        table.lookup(drive, plate, screen, out.data());
        return out;
    };
    // drive, output, plate current, screen current (0: not stated there).
    const struct
    {
        float drive, output, plate, screen;
    } rows[] = {{-2.0f, -24.5913f, -0.341603f, -0.130322f}, {-1.5f, -24.5913f, 0, 0},
                {-1.0f, -24.03247f, -0.333834f, -0.0487279f}, {-0.5f, -13.20397f, -0.183426f, -0.00992976f},
                {-0.2f, -6.11559f, 0, 0},                     {0.0f, 0.0f, -0.082933f, -0.0030188f},
                {0.2f, 6.242458f, 0, 0},                      {0.5f, 13.86446f, -0.192595f, -0.0106609f},
                {1.0f, 24.58928f, -0.341571f, -0.060261f},    {2.0f, 24.58936f, -0.341571f, -0.135363f}};
    for (const auto& r : rows)
    {
        const auto out = at(r.drive);
        EXPECT_NEAR(out[0], r.output, 1e-4f) << r.drive;
        // A plate value of 0 marks a row without stated currents, so only its output is compared.
        if (r.plate != 0)
        {
            EXPECT_NEAR(out[1], r.plate, 1e-6f) << r.drive;
            EXPECT_NEAR(out[2], r.screen, 1e-7f) << r.drive;
        }
    }
    // The lowest and highest supplies saturate at about 20.3 and 28.36; every curve lies between, and
    // its gain at drive 0.2 between 0.90 and 9.07.
    EXPECT_NEAR(at(2.0f, 400.0f, 395.0f)[0], 20.3f, 0.01f);
    EXPECT_NEAR(at(-2.0f, 550.0f, 545.0f)[0], -28.36f, 0.01f);
    EXPECT_NEAR(at(0.2f, 400.0f, 395.0f)[0], 0.90f, 0.001f);
    EXPECT_NEAR(at(0.2f, 550.0f, 545.0f)[0], 9.07f, 0.001f);
    // Goes through each pairing of the two axes, including pairs such as a high plate with a low
    // screen voltage. The slack of 1e-3 covers rounding in the stated limits.
    for (float plate : LorvikCurves::plateAxis)
        for (float screen : LorvikCurves::screenAxis)
        {
            EXPECT_GE(at(2.0f, plate, screen)[0], 20.3f - 1e-3f);
            EXPECT_LE(at(2.0f, plate, screen)[0], 28.36f + 1e-3f);
            EXPECT_GE(at(0.2f, plate, screen)[0], 0.90f - 1e-3f);
            EXPECT_LE(at(0.2f, plate, screen)[0], 9.07f + 1e-3f);
            EXPECT_EQ(at(0.0f, plate, screen)[0], 0.0f) << "silence drives no output at any supply";
        }
    // The supply voltages the table reads are held to its grid.
    EXPECT_EQ(at(0.7f, 300.0f, 300.0f), at(0.7f, 400.0f, 395.0f));
    EXPECT_EQ(at(0.7f, 700.0f, 700.0f), at(0.7f, 550.0f, 545.0f));
}

TEST(LorvikNetworks, TheLeadStackClosedFormIsTheCircuitItDescribes)
{
    // Raising a pot position to this power makes the half-way setting 0.1, since 0.5^3.3219281 =
    // 0.1. Treble and bass go through it, while middle is passed on as it is.
    const double taper = 3.3219281;
    const struct
    {
        double treble, bass, middle;
    } settings[] = {{0.5, 0.5, 0.5}, {1.0, 0.0, 0.0}, {0.0, 1.0, 1.0}, {0.68, 0.4, 0.76}};
    for (const auto& s : settings)
        for (bool shift : {false, true})
        {
            const double t = std::pow(s.treble, taper), b = std::pow(s.bass, taper);
            const auto closed = lorvikLeadToneStack(t, b, s.middle, shift);
            // The closed form gets the bass value as it comes, the nodal model a clamped one. At
            // bass 0 the model therefore has 250 Ohm, and the two must still agree within 0.05 dB.
            const auto nodal = nodalLeadStack(t, std::clamp(b, 0.001, 0.999), s.middle, shift);
            for (double hz : {30.0, 100.0, 300.0, 1000.0, 3000.0, 10000.0, 15000.0})
                EXPECT_NEAR(responseDb(closed, hz), responseDb(nodal, hz), 0.05)
                    << s.treble << " " << s.bass << " " << s.middle << " " << shift << " " << hz;
        }
}

TEST(LorvikNetworks, TheRhythmNetworkStaysFiniteWithEveryPotAtItsEnds)
{
    for (double end : {0.0, 1.0})
        for (int channel : {0, 1})
        {
            TK::MultiOutputStateSpaceFilter<4, 1, 2> network;
            writeLorvikRhythmNetwork(network, {end, end, end, end, end, end, end == 1.0, true, channel});
            // A failed discretization ends the test, so the matrix is examined only after a
            // successful one.
            ASSERT_TRUE(network.discretize(fs)) << end << " " << channel;
            for (const auto& row : network.A)
                for (double v : row)
                    EXPECT_TRUE(std::isfinite(v));
        }
}

TEST(LorvikGraphicEq, CentredSlidersPassTheInputAndEachBandBoostsAndCutsItsOwnFrequency)
{
    // The position law is steep near the centre, where 0.05 of travel moves the result by almost
    // 0.4, yet it must give exactly 0.5 at 0.5. The exact pass-through below is tested with the
    // sliders at that point.
    EXPECT_NEAR(lorvikEqPosition(0.55), 0.8972, 1e-4);
    EXPECT_EQ(lorvikEqPosition(0.5), 0.5);
    TK::StateSpaceFilter10d eq;
    eq.allocate();
    const auto played = [&](const std::array<float, 5>& sliders, float hz)
    {
        // One filter serves all the runs. New slider values take effect through discretize, and
        // resetState clears the ringing of the previous tone before the next one is played.
        writeLorvikGraphicEq(eq, sliders);
        eq.discretize(fs);
        eq.resetState();
        std::vector<float> x = EffectTest::sine(hz, 0.1f, int(fs / 2), fs), y(x.size());
        eq.process(x.data(), y.data(), int(x.size()));
        return std::pair{x, y};
    };
    const auto [x, y] = played({0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 440.0f);
    // Centred sliders must return the input sample for sample, with no rounding error.
    EXPECT_EQ(x, y);
    // Each band's centre, 1 / (2 pi sqrt(L C)).
    const float centres[] = {87.6f, 372.0f, 723.0f, 1576.0f, 4823.0f};
    // The sign lets one bound serve both directions: a cut of -6 dB at slider 0 becomes +6 and
    // passes the limit of 3. The other four sliders stay centred, so the change comes from band k
    // alone.
    for (size_t k = 0; k < 5; ++k)
        for (const auto& [slider, sign] : {std::pair{1.0f, 1.0}, std::pair{0.0f, -1.0}})
        {
            std::array<float, 5> sliders{0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
            sliders[k] = slider;
            const auto [in, out] = played(sliders, centres[k]);
            const double dB = 20.0 * std::log10(EffectTest::amplitudeAt(out, centres[k], fs, size_t(fs / 4)) /
                                                EffectTest::amplitudeAt(in, centres[k], fs, size_t(fs / 4)));
            EXPECT_GT(sign * dB, 3.0) << "band " << k + 1 << " at " << slider;
        }
}
