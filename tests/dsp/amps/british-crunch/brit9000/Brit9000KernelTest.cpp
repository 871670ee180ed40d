#include "dsp/amps/british-crunch/brit9000/Brit9000Kernel.h"

#include "dsp/amps/british-crunch/brit9000/Brit9000Curves.h"
#include "dsp/amps/british-crunch/brit9000/Brit9000Networks.h"
#include "tests/dsp/amps/HostileStageInputs.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;
constexpr double logTaper = 3.3219281;

std::unique_ptr<Brit9000Kernel> makeAmp(bool oversampling = true)
{
    auto amp = std::make_unique<Brit9000Kernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling, .fullQuality = true});
    return amp;
}

std::vector<float> render(Brit9000Kernel& amp, const std::vector<float>& x)
{
    return EffectTest::run(amp, x, block);
}

// The first circuit's stated operating point.
constexpr double statedPlateVoltage = 138.65231719796665;

// Both preamp circuits as the kernel builds them, at the Preamp and Gain knobs, stepped at `rate` in
// the precision Real (the kernel's is float).
template <typename Real = float> struct Circuits
{
    FoldedPortCircuit<6, 2, Real> triode;
    FoldedPortCircuit<4, 1, Real> clip;
    Brit9000RestPoint rest{};

    Circuits(double preamp, double gain, double rate)
    {
        const Brit9000Curves& c = Brit9000Curves::shared();
        triode.allocate();
        triode.device().setPoints(c.triode.data(), Brit9000Curves::triodePoints, Brit9000Curves::triodeSlopes);
        clip.allocate();
        clip.device().setUniformValues(c.clip.data(), Brit9000Curves::clipPoints, Brit9000Curves::clipLo,
                                       Brit9000Curves::clipHi, Brit9000Curves::clipEndSlope,
                                       Brit9000Curves::clipEndSlope);
        writeBrit9000TriodeCircuit(triode.circuit(), preamp, std::pow(gain, logTaper));
        writeBrit9000ClipCircuit(clip.circuit(), std::pow(gain, logTaper));
        triode.discretize(rate, brit9000TriodeHeld, brit9000PlateReference());
        clip.discretize(rate, brit9000ClipHeld);
        rest = brit9000RestPoint(triode.device(), preamp);
        loadBrit9000Rest(rest, triode.circuit(), clip.circuit());
        triode.rebase();
        clip.rebase();
    }

    std::vector<float> run(std::vector<float> x)
    {
        triode.process(x.data(), int(x.size()));
        clip.process(x.data(), int(x.size()));
        return x;
    }

    // The largest distance of the first circuit's states from its rest point.
    double distanceFromRest() const
    {
        double worst = 0.0;
        for (int r = 0; r < 6; ++r)
            worst = std::max(worst, std::fabs(triode.circuit().x[r] - rest.triodeState[size_t(r)]));
        return worst;
    }
};
} // namespace

// The curves hold their stated sizes, first values and end slopes, and continue smoothly into them.
TEST(Brit9000Curves, HoldTheirSizesTellingValuesAndEndSlopes)
{
    const Brit9000Curves& c = Brit9000Curves::shared();
    EXPECT_EQ(c.stage1.size(), 5001u);
    EXPECT_EQ(c.stage2.size(), 5001u);
    EXPECT_FLOAT_EQ(c.stage1.front(), 65.598f);
    EXPECT_FLOAT_EQ(c.stage2.front(), 81.695f);
    EXPECT_EQ(c.triode.size(), 3u * 5001u);
    EXPECT_FLOAT_EQ(c.triode[0], -8.0002f);
    EXPECT_EQ(c.clip.size(), 2701u);
    // Below the stage curves' range the tube is cut off: the curves end flat there, as their slope 0 says.
    EXPECT_NEAR(c.stage1[1], c.stage1[0], 1e-4);
    EXPECT_NEAR(c.stage2[1], c.stage2[0], 1e-4);
    // The device curves continue into their stored end slopes without a kink: the diodes' last cell rises
    // at the end slope to within the exponential's own change over one cell (1.5 %), and the grid law's
    // slope at the triode table's last point is the stored one.
    const size_t last = c.clip.size() - 1;
    const double clipStep = 5.4 / double(last);
    EXPECT_NEAR((c.clip[last] - c.clip[last - 1]) / clipStep, 2.888545, 0.015 * 2.888545);
    EXPECT_NEAR((c.clip[1] - c.clip[0]) / clipStep, 2.888545, 0.015 * 2.888545);
    const double top = c.triode[3 * (5001 - 1)], d = 1e-6;
    const double gridSlope = (Brit9000Curves::gridCurrent(top + d) - Brit9000Curves::gridCurrent(top - d)) / (2 * d);
    EXPECT_NEAR(gridSlope, 0.000497, 1e-3 * 0.000497);
    // The power stage: both variants over 2001 drives, sharing their second current; no drive gives no
    // output at every node voltage, so silence stays silent however the supply moves.
    for (const PowerTubeCurves* v : {&c.power1, &c.power0})
    {
        EXPECT_EQ(v->points, 2001);
        for (int corner = 0; corner < 9; ++corner)
            EXPECT_EQ(v->curve(0, corner)[1000], 0.0f) << corner;
    }
    for (int corner = 0; corner < 9; ++corner)
        EXPECT_EQ(c.power0.curves[2][size_t(corner)], c.power1.curves[2][size_t(corner)]) << corner;
}

// The first circuit's triode passes through its stated operating point: its grid current there exactly
// (the grid law with its leakage), its plate current to the float it is stored in.
TEST(Brit9000Curves, TheCircuitTriodeSitsAtThePartsOperatingPoint)
{
    EXPECT_NEAR(Brit9000Curves::gridCurrent(Brit9000Curves::restGridCathode), Brit9000Curves::restGridCurrent, 1e-20);
    EXPECT_NEAR(Brit9000Curves::plateCurrent(Brit9000Curves::restGridCathode), Brit9000Curves::restPlateCurrent,
                1e-9 * Brit9000Curves::restPlateCurrent);
}

// Nodal analysis of the first circuit gives its plate read-out in the stated closed form: w = r (x3 + x4 + x5) + m 280
// + q Ip with r = 220000/f, m = (1e6 g + 22000)/f, q = (-2.2e11 g - 4.84e9)/f.
TEST(Brit9000Circuits, TheFirstCircuitReadsItsPlateAsThePartWritesIt)
{
    for (const double gain : {0.0, 0.3, 0.5, 1.0})
    {
        Brit9000TriodeCircuit circuit;
        circuit.allocate();
        const double g = std::pow(gain, logTaper);
        writeBrit9000TriodeCircuit(circuit.circuit(), 0.5, g);
        const Brit9000Readout readout = brit9000Readout(g);
        const double f = 1e6 * g + 242000.0;
        EXPECT_NEAR(readout.f, f, 1e-9 * f);
        const auto& m = circuit.circuit();
        const double expectedState[6] = {0, 0, 0, 220000.0 / f, 220000.0 / f, 220000.0 / f};
        for (int r = 0; r < 6; ++r)
            EXPECT_NEAR(m.Co[r], expectedState[r], 1e-9) << gain << " state " << r;
        EXPECT_NEAR(m.Do[0], 0.0, 1e-12) << gain;
        EXPECT_NEAR(m.Do[2], (1e6 * g + 22000.0) / f, 1e-9) << gain;
        EXPECT_NEAR(m.Fo[0], 0.0, 1e-6) << gain;
        EXPECT_NEAR(m.Fo[1], (-2.2e11 * g - 4.84e9) / f, 1e-6 * std::fabs(m.Fo[1])) << gain;
        EXPECT_NEAR(readout.q, m.Fo[1], 1e-6 * std::fabs(m.Fo[1]));
    }
}

// The second circuit's port voltage is its last state alone (F = (0, 0, 0, 1), G = 0), and it is the
// circuit's output.
TEST(Brit9000Circuits, TheSecondCircuitsPortIsItsDiodeCapacitor)
{
    Brit9000ClipCircuit circuit;
    circuit.allocate();
    writeBrit9000ClipCircuit(circuit.circuit(), 0.1);
    const auto& m = circuit.circuit();
    for (int r = 0; r < 4; ++r)
    {
        EXPECT_EQ(m.D[r], r == 3 ? 1.0 : 0.0) << r;
        EXPECT_EQ(m.Co[r], r == 3 ? 1.0 : 0.0) << r;
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(m.E[k], 0.0) << k;
    EXPECT_EQ(m.F[0], 0.0);
}

// The rest point the kernel loads is its own circuits' fixed point, close to the stated one: the grid current
// through the Preamp pot's lower leg and the stopper (up to 1.07 Mohm) lifts the grid by up to 1.1 mV
// where the stated one sits at -2 uV, which moves the plate by up to 0.06 V, 0.04 % of its rest.
TEST(Brit9000Circuits, RestAtTheirOperatingPointThroughSilence)
{
    for (const double preamp : {0.0, 0.5, 1.0})
    {
        Circuits<> c(preamp, 0.5, 4.0 * fs);
        EXPECT_NEAR(c.rest.plateVoltage, statedPlateVoltage, 0.06) << preamp;
        EXPECT_NEAR(c.rest.gridCathode, Brit9000Curves::restGridCathode, 1.1e-3) << preamp;
        EXPECT_NEAR(c.rest.plateCurrent, Brit9000Curves::restPlateCurrent, 0.06 / 220000.0) << preamp;
        const auto y = c.run(std::vector<float>(size_t(fs), 0.0f));
        // Ten microvolts at the diodes lie 100 dB under their clipping level of about 1.3 V.
        for (float v : y)
            ASSERT_LT(std::fabs(v), 1e-5f) << preamp;
        EXPECT_LT(c.distanceFromRest(), 1e-4) << preamp;
    }
}

// The circuits take no iterations: hostile input leaves them finite, their outputs within the supply and
// the diodes' reach, and silence brings them back to rest.
TEST(Brit9000Circuits, HostileInputsStayFiniteAndReturnToRest)
{
    for (const AmpTest::HostileInput& input : AmpTest::hostileStageInputs(96, 60.0f, size_t(2 * fs)))
    {
        Circuits<> c(1.0, 1.0, 4.0 * fs);
        for (float v : c.run(input.samples))
            ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 3.0f) << input.name << " " << v;
        c.run(std::vector<float>(size_t(8 * fs), 0.0f));
        EXPECT_LT(c.distanceFromRest(), 0.05) << input.name;
    }
}

// Stepped in single precision the circuits sound as in double: over a plucked phrase and a level sweep
// reaching from a quiet pick to beyond the diodes' and the grid's clipping (the input is the first stage's
// plate swing, up to tens of volts), at the Gain and Preamp ends and middle, the difference lies 60 dB
// under the signal and no third-octave band moves by 0.1 dB.
TEST(Brit9000Circuits, SinglePrecisionSoundsAsDouble)
{
    using namespace SoundComparison;
    const double rate = 4.0 * fs;
    SoundComparison::Comparison worst{-300.0, 0.0};
    struct Knobs
    {
        double preamp, gain;
    };
    for (const Knobs k : {Knobs{0.1, 0.0}, Knobs{0.1, 1.0}, Knobs{0.5, 0.5}, Knobs{1.0, 0.0}, Knobs{1.0, 1.0}})
        for (const float peak : {0.3f, 30.0f})
        {
            const std::vector<float> x = phraseAndSweep(float(rate), peak);
            const Comparison c = compare(Circuits<double>(k.preamp, k.gain, rate).run(x),
                                         Circuits<>(k.preamp, k.gain, rate).run(x), rate);
            const std::string where = std::to_string(k.preamp) + " " + std::to_string(k.gain) + " " + std::to_string(peak);
            EXPECT_LT(c.differenceDb, -60.0) << where;
            EXPECT_LT(c.worstBandDb, 0.1) << where;
            worst = {std::max(worst.differenceDb, c.differenceDb), std::max(worst.worstBandDb, c.worstBandDb)};
        }
    RecordProperty("worst_difference_dB", std::to_string(worst.differenceDb));
    RecordProperty("worst_band_dB", std::to_string(worst.worstBandDb));
}

// The tone stack holds Bass and Middle at 0.001 below it.
TEST(Brit9000Networks, BassAndMiddleBelowAThousandthAreHeldThere)
{
    const auto low = brit9000ToneStack(0.0, -0.5, 0.3), held = brit9000ToneStack(0.001, 0.001, 0.3);
    EXPECT_EQ(low.a, held.a);
    EXPECT_EQ(low.b, held.b);
    EXPECT_EQ(low.c, held.c);
    EXPECT_EQ(low.d, held.d);
}

// Gain drives the circuits into the diodes: the harmonics grow with it.
TEST(Brit9000Kernel, GainAddsHarmonicsThatGrowWithIt)
{
    const auto ratios = EffectTest::harmonicRatios(
        [](float gain, const std::vector<float>& x)
        {
            auto amp = makeAmp();
            amp->setGain(gain);
            return render(*amp, x);
        },
        {0.0f, 0.5f, 1.0f}, 220.0f, 0.003f, fs);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
}

// Each tone knob from 0 to 1 raises its own band by at least 3 dB, on a quiet signal.
TEST(Brit9000Kernel, ToneControlsRaiseTheirBands)
{
    struct Case
    {
        const char* name;
        void (Brit9000Kernel::*set)(float);
        float hz;
    };
    const Case cases[] = {{"Bass", &Brit9000Kernel::setBass, 80.0f},
                          {"Middle", &Brit9000Kernel::setMiddle, 500.0f},
                          {"Treble", &Brit9000Kernel::setTreble, 3000.0f},
                          {"Presence", &Brit9000Kernel::setPresence, 6000.0f}};
    for (const Case& c : cases)
    {
        const auto levelAt = [&](float knob)
        {
            auto amp = makeAmp();
            amp->setGain(0.0f);
            amp->setPreamp(0.2f);
            (amp.get()->*c.set)(knob);
            const auto x = sine(c.hz, 1e-4f, int(fs / 2), fs);
            return amplitudeAt(render(*amp, x), c.hz, fs, x.size() / 2);
        };
        EXPECT_GT(EffectTest::decibels(levelAt(1.0f) / levelAt(0.0f)), 3.0) << c.name;
    }
}

// Power Select loads its own supply rest state; 0 draws no second current and reads 468 V in its place.
TEST(Brit9000Kernel, PowerSelectLoadsItsVariantsSupply)
{
    struct Case
    {
        float select;
        std::array<float, 3> x, ip;
        float yp;
    };
    const Case cases[] = {{1.0f, {470.0f, 468.0f, 468.0f}, {577.72205f, 0.194734f, 0.00039999f}, 0.195134f},
                          {0.0f, {470.0f, 470.0f, 470.0f}, {577.72205f, 0.2005077f, 0.0f}, 0.2005077f}};
    for (const Case& c : cases)
    {
        auto amp = makeAmp();
        render(*amp, sine(110.0f, 0.3f, 4800, fs));
        amp->setPowerSelect(c.select);
        const DiodeSupplyPowerStage& p = amp->powerStage();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(p.state(i), c.x[size_t(i)]) << c.select;
            EXPECT_EQ(p.previousInput(i), c.ip[size_t(i)]) << c.select;
        }
        EXPECT_EQ(p.diodeCurrent(), c.yp) << c.select;
        render(*amp, sine(110.0f, 0.3f, 4800, fs));
        if (c.select == 0.0f)
            EXPECT_EQ(p.previousInput(2), 0.0f);
        else
            EXPECT_GT(p.previousInput(2), 0.0f);
    }
}

// The oversampling setting moves both circuits to 4 fs and the supply to 2 fs (and back), and the supply
// restarts from its rest state.
TEST(Brit9000Kernel, OversamplingSetsTheRatesOfTheCircuitsAndTheSupply)
{
    for (const bool on : {false, true})
    {
        auto amp = makeAmp(!on);
        render(*amp, sine(110.0f, 0.3f, 4800, fs));
        amp->setOversampling(on);
        const Circuits<> expected(0.5, 0.5, on ? 4.0 * fs : fs);
        EXPECT_EQ(amp->triodeCircuit().circuit().k(0, 0), expected.triode.circuit().k(0, 0)) << on;
        EXPECT_EQ(amp->clipCircuit().circuit().k(0, 0), expected.clip.circuit().k(0, 0)) << on;
        SupplyPortStateSpaceFilter<3> network = amp->powerStage().supplyNetwork();
        const float k = network.K;
        network.discretize(on ? 2.0f * fs : fs);
        EXPECT_EQ(network.K, k) << on;
        EXPECT_EQ(amp->powerStage().state(0), 470.0f) << on;
    }
}
