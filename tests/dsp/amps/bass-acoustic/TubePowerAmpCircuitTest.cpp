#include "dsp/amps/bass-acoustic/TubePowerAmpCircuit.h"
#include "dsp/amps/bass-acoustic/AmblerTubePowerAmps.h"
#include "dsp/amps/bass-acoustic/heritage/B15HeritagePowerAmps.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/amps/bass-acoustic/TubePowerAmpReference.h"

#include "dsp/blocks/rate/Halfband.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
struct Case
{
    std::string name;
    const TubePowerAmpDesign* design;
};

const std::vector<Case> designs{{"two tubes per side", &amblerV4BRPowerAmp},
                                {"three tubes per side", &amblerSVTVRPowerAmp},
                                {"one tube per side, fixed bias", &b15HeritageFixedBiasPowerAmp},
                                {"one tube per side, cathode bias", &b15HeritageCathodeBiasPowerAmp}};

std::unique_ptr<TubePowerAmpCircuit> prepared(const TubePowerAmpDesign& design, float fs, bool oversampling,
                                              CircuitSolving solving = CircuitSolving::predicted)
{
    auto circuit = std::make_unique<TubePowerAmpCircuit>(solving);
    circuit->prepare(design);
    circuit->setOversampling(oversampling);
    circuit->setSampleRate(fs);
    circuit->reset();
    return circuit;
}

// A bass note that swells from quiet to far past the shaper's knee, with a pause.
std::vector<float> note(int n, float fs, float peak)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t)
    {
        const float envelope = peak * std::min(1.0f, float(t) / (0.5f * float(n)));
        x[size_t(t)] = t > 3 * n / 4 ? 0.0f : envelope * std::sin(2.0f * 3.1415927f * 55.0f * float(t) / fs);
    }
    return x;
}

std::vector<float> run(TubePowerAmpCircuit& circuit, std::vector<float> x, int block)
{
    std::vector<float> work(size_t(2 * block));
    for (size_t at = 0; at < x.size(); at += size_t(block))
        circuit.process(x.data() + at, int(std::min(x.size() - at, size_t(block))), work.data());
    return x;
}
} // namespace

// The drive: the shared input shaper through its listed points (odd, end values held beyond +-5, small
// signals passed within 0.1 dB), scaled per design.
TEST(TubePowerAmpCircuit, TheInputShaperPassesItsPoints)
{
    auto circuit = prepared(amblerV4BRPowerAmp, 48000.0f, false);
    const auto& shaper = circuit->inputShaper();
    const std::array<std::array<float, 2>, 7> points{{{0.2f, 0.199371f},
                                                      {0.5f, 0.448732f},
                                                      {1.0f, 0.548297f},
                                                      {2.0f, 0.600167f},
                                                      {3.0f, 0.624699f},
                                                      {5.0f, 0.653214f},
                                                      {40.0f, 0.653214f}}};
    for (const auto& [x, y] : points)
    {
        EXPECT_NEAR(shaper.lookup(x), y, 1e-6f) << x;
        EXPECT_NEAR(shaper.lookup(-x), -y, 1e-6f) << -x;
    }
    EXPECT_NEAR(shaper.lookup(0.001f) / 0.001f, 1.0f, 0.012f);
    EXPECT_EQ(circuit->drive(1.0f), amblerV4BRPowerAmp.inputScale * shaper.lookup(1.0f));

    // A design without the shaper clamps its input instead.
    TubePowerAmpDesign clamped = amblerV4BRPowerAmp;
    clamped.shaped = false;
    clamped.inputLimit = 3.0f;
    circuit->select(clamped);
    for (const auto& [x, y] :
         std::array<std::array<float, 2>, 4>{{{1.0f, 1.0f}, {5.0f, 3.0f}, {-5.0f, -3.0f}, {NAN, -3.0f}}})
        EXPECT_EQ(circuit->drive(x), y) << x;
}

// With no input the stage idles at its operating point, the periodic state of the supply's 100 Hz
// ripple: after each ripple period the plate currents are back at the listed bias and the reservoir at its
// voltage; the supply diode conducts only near the crests of the mains, and the output carries nothing but
// hum, some 60 dB below the stage's full output of 50 to 70 V.
TEST(TubePowerAmpCircuit, SilenceKeepsItAtItsOperatingPoint)
{
    constexpr int ripplePeriod = 480; // 10 ms at 48 kHz
    for (const Case& c : designs)
    {
        auto circuit = prepared(*c.design, 48000.0f, true);
        const auto& rest = c.design->rest;
        const auto& m = circuit->circuit();
        double worstCurrent = 0.0, worstSupply = 0.0, largest = 0.0, widestConduction = 0.0;
        int conducting = 0;
        std::array<float, 2> work{};
        for (int t = 1; t <= 100 * ripplePeriod; ++t)
        {
            float y = 0.0f;
            const float phaseBefore = circuit->mainsPhase();
            circuit->process(&y, 1, work.data());
            largest = std::max(largest, double(std::abs(y)));
            if (m.i[0] > 0.0)
            {
                ++conducting;
                widestConduction =
                    std::max(widestConduction, std::abs(double(phaseBefore) - 0.5 * 3.14159265));
            }
            if (t % ripplePeriod != 0) continue;
            for (int side = 0; side < 2; ++side)
                worstCurrent =
                    std::max(worstCurrent, std::abs(m.i[3 + side] / rest.plateCurrents[side] - 1.0));
            worstSupply = std::max(worstSupply, std::abs(m.x[0] / rest.state[0] - 1.0));
        }
        EXPECT_LT(worstCurrent, 0.01) << c.name;
        EXPECT_LT(worstSupply, 0.001) << c.name;
        EXPECT_LT(largest, 0.05) << c.name;
        EXPECT_GT(conducting, 0) << c.name;
        EXPECT_LT(widestConduction, 0.5) << c.name; // within 30 degrees of the crest
    }
}

// The reference solving against the steps written out one by one in double matrices, on a note that
// drives the grids positive and sags the supply: what remains is the rounding of the float output, a few
// units in the last place of its peak.
TEST(TubePowerAmpCircuit, EachSampleSolvesAsTheStepsDescribe)
{
    for (const Case& c : designs)
    {
        constexpr float fs = 96000.0f;
        auto circuit = prepared(*c.design, fs, false, CircuitSolving::reference);
        TubePowerAmpTest::Reference reference(*c.design, *circuit, fs);
        const std::vector<float> x = note(19200, fs, 4.0f);
        const std::vector<float> y = run(*circuit, x, 64);
        double worst = 0.0, largest = 0.0;
        std::array<double, 3> diodePeak{};
        for (size_t t = 0; t < x.size(); ++t)
        {
            const double expected = reference.step(x[t]);
            worst = std::max(worst, std::abs(double(y[t]) - expected));
            largest = std::max(largest, std::abs(expected));
            for (int k = 0; k < 3; ++k)
                diodePeak[size_t(k)] = std::max(diodePeak[size_t(k)], reference.i[size_t(k)]);
        }
        EXPECT_LT(worst, 1e-6 * largest) << c.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(diodePeak[size_t(k)], 0.0) << c.name << ": diode " << k << " never conducted";
    }
}

// The predicted solving plays what the reference solving plays: within 0.1 dB in every third-octave band
// a listener hears and a difference 60 dB under the signal, over a phrase and a level sweep that ends in
// the input shaper's saturation, for every design: at 48 kHz oversampled as the kernels run it, and
// without oversampling at 44.1 kHz (the lowest circuit rate) and 96 kHz.
TEST(TubePowerAmpCircuit, ThePredictedSolvingPlaysAsTheReference)
{
    constexpr float shaperEnd = 5.0f;
    SoundComparison::Comparison worst{-300.0, 0.0};
    for (const Case& c : designs)
        for (const auto& [fs, oversampling] :
             {std::pair{48000.0f, true}, std::pair{44100.0f, false}, std::pair{96000.0f, false}})
        {
            const std::vector<float> x = SoundComparison::phraseAndSweep(fs, shaperEnd);
            auto reference = prepared(*c.design, fs, oversampling, CircuitSolving::reference);
            auto predicted = prepared(*c.design, fs, oversampling);
            const auto d = SoundComparison::compare(run(*reference, x, 64), run(*predicted, x, 64), fs);
            EXPECT_LT(d.differenceDb, -60.0)
                << c.name << " at " << fs << (oversampling ? " oversampled" : "");
            EXPECT_LT(d.worstBandDb, 0.1) << c.name << " at " << fs << (oversampling ? " oversampled" : "");
            worst = {std::max(worst.differenceDb, d.differenceDb),
                     std::max(worst.worstBandDb, d.worstBandDb)};
        }
    RecordProperty("worst_difference_dB", std::to_string(worst.differenceDb));
    RecordProperty("worst_band_dB", std::to_string(worst.worstBandDb));
}

// Oversampled, the stage is the circuit at twice the rate between the half-band interpolator and
// decimator; switching oversampling redesigns the circuit and keeps its state.
TEST(TubePowerAmpCircuit, OversamplingRunsTheCircuitAtTwiceTheRate)
{
    const TubePowerAmpDesign& design = amblerV4BRPowerAmp;
    auto oversampled = prepared(design, 44100.0f, true);
    auto direct = prepared(design, 88200.0f, false);
    const std::vector<float> x = note(4410, 44100.0f, 3.0f);
    const std::vector<float> y = run(*oversampled, x, 441);

    std::vector<float> fast(2 * x.size()), expected(x.size());
    TK::HalfbandState up{}, down{};
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
    int count = int(x.size());
    TK::halfbandUpsample2x(up, x.data(), fast.data(), count);
    std::vector<float> work(fast.size());
    direct->process(fast.data(), count, work.data());
    TK::halfbandDownsample2x(down, fast.data(), expected.data(), count);
    EXPECT_EQ(y, expected);

    const auto before = oversampled->circuit().x[2];
    oversampled->setOversampling(false);
    EXPECT_EQ(oversampled->circuit().x[2], before);
    EXPECT_EQ(oversampled->rate(), 44100.0f);
}

// Another design of the same tubes (a bias switch) takes over at the same rate from the running state;
// once its operating point is set the stage plays as if it had started there.
TEST(TubePowerAmpCircuit, AnotherDesignKeepsTheStateUntilItsOperatingPoint)
{
    const std::vector<float> x = note(2000, 48000.0f, 2.0f);
    auto circuit = prepared(amblerV4BRPowerAmp, 48000.0f, false);
    run(*circuit, x, 500);
    const std::array<double, 2> held{circuit->circuit().x[0], circuit->circuit().x[9]};
    TubePowerAmpDesign other = amblerSVTVRPowerAmp;
    other.pentode = amblerV4BRPowerAmp.pentode;
    circuit->select(other);
    EXPECT_EQ(circuit->circuit().x[0], held[0]);
    EXPECT_EQ(circuit->circuit().x[9], held[1]);
    circuit->setOperatingPoint();
    auto fresh = prepared(other, 48000.0f, false);
    EXPECT_EQ(run(*circuit, x, 500), run(*fresh, x, 500));
}

// Any split of a run into blocks gives the samples of one long block.
TEST(TubePowerAmpCircuit, BlockSplitsGiveTheSameSamples)
{
    const std::vector<float> x = note(4096, 48000.0f, 2.0f);
    auto whole = prepared(amblerSVTVRPowerAmp, 48000.0f, true);
    const std::vector<float> expected = run(*whole, x, 4096);
    for (int block : {1, 2, 3, 17, 333})
    {
        auto split = prepared(amblerSVTVRPowerAmp, 48000.0f, true);
        EXPECT_EQ(run(*split, x, block), expected) << block;
    }
}

// A reset after hard drive leaves nothing of the drive's solving behind (its last currents and
// inverse, the diodes' pattern): the stage then plays exactly as a fresh one.
TEST(TubePowerAmpCircuit, ResetAfterDrivePlaysAsAFreshStage)
{
    const std::vector<float> drive = note(3000, 48000.0f, 4.0f), x = note(2000, 48000.0f, 1.0f);
    for (const Case& c : designs)
    {
        auto driven = prepared(*c.design, 48000.0f, true);
        run(*driven, std::vector<float>(drive.begin(), drive.begin() + 1400), 64); // stops mid-swell
        driven->reset();
        auto fresh = prepared(*c.design, 48000.0f, true);
        EXPECT_EQ(run(*driven, x, 64), run(*fresh, x, 64)) << c.name;
    }
}

// Drive far past the shaper, infinities and NaN: the output stays finite and within the supply.
TEST(TubePowerAmpCircuit, ExtremeDriveStaysFinite)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : designs)
    {
        auto circuit = prepared(*c.design, 48000.0f, true);
        std::vector<float> x(9600);
        for (size_t t = 0; t < x.size(); ++t)
            x[t] = (t / 40) % 2 == 0 ? 1e6f : -1e6f;
        x[100] = inf;
        x[2000] = -inf;
        x[3000] = std::numeric_limits<float>::quiet_NaN();
        for (float y : run(*circuit, x, 256))
        {
            ASSERT_TRUE(std::isfinite(y)) << c.name;
            ASSERT_LT(std::abs(y), c.design->mainsPeak) << c.name;
        }
    }
}
