#include "dsp/amps/british-crunch/wendo/WendoVMHead.h"

#include "dsp/amps/british-crunch/wendo/WendoVMInputNetworks.h"
#include "dsp/amps/british-crunch/wendo/WendoVMToneNetworks.h"
#include "dsp/amps/framework/TabulatedKorenPentode.h"
#include "tests/dsp/amps/HostileStageInputs.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::harmonicRatio;
using EffectTest::sine;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<WendoVMHead> makeHead(float rate = fs, bool oversampling = true)
{
    auto amp = std::make_unique<WendoVMHead>();
    amp->prepare({.sampleRate = rate, .maximumBlockSize = block, .oversampling = oversampling, .fullQuality = true});
    return amp;
}

std::vector<float> render(WendoVMHead& amp, const std::vector<float>& x)
{
    return EffectTest::run(amp, x, block);
}

double rms(const std::vector<float>& y, size_t from = 0)
{
    double sum = 0.0;
    for (size_t t = from; t < y.size(); ++t)
        sum += double(y[t]) * y[t];
    return std::sqrt(sum / double(y.size() - from));
}

// A stage fed a constant for a while: the last output.
template <typename Stage> double settledOutput(Stage& stage, float input, double supply)
{
    std::vector<float> x(4800, input);
    stage.process(x.data(), x.data(), int(x.size()), supply);
    return x.back();
}
} // namespace

// A reset stage fed the rest level of what feeds it holds its rest plate voltage, the rest level of the
// stage it feeds.
TEST(WendoVMTriodeStages, EachStageHoldsItsRestPlateVoltage)
{
    constexpr double rate = 96000.0;
    WendoStageA a;
    a.allocate();
    writeWendoStageA(a.circuit, 1e-9);
    a.discretize(rate);
    loadWendoRest(a.circuit, wendoRestA);
    EXPECT_NEAR(settledOutput(a, 0.0f, 300.0), 272.36, 0.05);

    WendoStageC c;
    c.allocate();
    writeWendoStageC(c.circuit, 1 + 1e6 * 0.1357, 1 + 1e6 * 0.8643, 1e-9, 3.3e-9, 2.2e-9);
    c.discretize(rate);
    loadWendoRest(c.circuit, wendoRestC);
    EXPECT_NEAR(settledOutput(c, 0.0f, 300.0), 227.10, 0.05);

    WendoStageB b;
    b.allocate();
    writeWendoStageB(b.circuit, 1e-9, 1e-9, 220e3);
    b.discretize(rate);
    loadWendoRest(b.circuit, wendoRestB);
    EXPECT_NEAR(settledOutput(b, 227.1039f, 300.0), 272.51, 0.05);

    // Stage D at each feed's rest stays near the state it was loaded with. The stated rest states of the
    // two-triode stage are not an exact equilibrium of its stated matrices (the first triode's nodes are
    // out of balance by about 1.4 % of the supply's share): the stage settles within 4 V of them, its
    // second plate current within 2 %, so a channel change starts it without a jump the ear hears.
    struct Feed
    {
        int channel, mode, feed;
        float input;
    };
    for (const Feed& f : {Feed{0, 0, 0, 0.0f}, Feed{0, 1, 1, 272.36026f}, Feed{3, 2, 2, 272.5144f}})
    {
        WendoStageD d;
        d.allocate();
        writeWendoStageD(d.circuit, wendoStageDParts(f.channel, f.mode));
        d.discretize(rate);
        const auto& rest = wendoRestD(f.feed);
        loadWendoRest(d.circuit, rest);
        settledOutput(d, f.input, 320.0);
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR(d.circuit.x[k], rest.x[size_t(k)], 5.0) << "feed " << f.feed << " state " << k;
        EXPECT_NEAR(d.circuit.i[3], rest.i[3], 0.025 * rest.i[3]) << "feed " << f.feed;
    }
}

// Hostile input never stalls the joint solve nor puts a non-finite value into the state.
TEST(WendoVMTriodeStages, TheTwoTriodeSolveStaysBoundedOnHostileInput)
{
    WendoStageD d;
    d.allocate();
    writeWendoStageD(d.circuit, wendoStageDParts(3, 2));
    d.discretize(96000.0);
    for (const auto& hostile : AmpTest::hostileStageInputs(48, 400.0f, 4800))
    {
        loadWendoRest(d.circuit, wendoRestD(2));
        std::vector<float> x = hostile.samples;
        for (float& v : x)
            v = std::isfinite(v) ? std::clamp(v, -1e4f, 1e4f) : 0.0f; // the model limits its input
        d.process(x.data(), x.data(), int(x.size()), 320.0);
        EXPECT_TRUE(d.circuit.stateIsFinite()) << hostile.name;
        std::array<double, 4> vp{0.5, 300.0, 150.0, 200.0};
        std::array<double, 16> k{};
        std::array<double, 4> i{};
        EXPECT_LE(d.solve(vp, k, i), WendoStageD::iterationLimit) << hostile.name;
    }
}

// The joint solve finds the circuit's currents from currents a tenth off, as a sample's solve starts, for
// port voltages that amplify, drive the first grid into current and cut the second triode off: within the
// 0.1 % of their size on which it stops. A wrong Jacobian sends the damped steps astray or stalls them short.
TEST(WendoVMTriodeStages, TheTwoTriodeSolveFindsTheCurrents)
{
    WendoStageD d;
    d.allocate();
    writeWendoStageD(d.circuit, wendoStageDParts(3, 2));
    d.discretize(96000.0);
    std::array<double, 16> k;
    std::copy_n(d.circuit.K, 16, k.begin());
    for (const std::array<double, 4>& v :
         {std::array<double, 4>{-1.5, 150.0, -1.8, 200.0}, std::array<double, 4>{0.8, 60.0, -1.0, 220.0},
          std::array<double, 4>{-1.2, 180.0, -12.0, 300.0}, std::array<double, 4>{1.5, 40.0, -15.0, 320.0}})
    {
        // The currents at v, and the predicted port voltages vp = v - K i they solve from.
        std::array<double, 4> solution, vp, i;
        for (int t = 0; t < 2; ++t)
        {
            const TriodeCurrents c =
                d.solver.currents(float(v[size_t(2 * t)]), float(v[size_t(2 * t + 1)]), d.gridOffset);
            solution[size_t(2 * t)] = c.grid;
            solution[size_t(2 * t + 1)] = c.plate;
        }
        double size = 0.0;
        for (int r = 0; r < 4; ++r)
        {
            vp[size_t(r)] = v[size_t(r)];
            for (int c = 0; c < 4; ++c)
                vp[size_t(r)] -= k[size_t(4 * r + c)] * solution[size_t(c)];
            i[size_t(r)] = 1.1 * solution[size_t(r)];
            size += solution[size_t(r)] * solution[size_t(r)];
        }
        EXPECT_LT(d.solve(vp, k, i), WendoStageD::iterationLimit) << v[0] << " " << v[2];
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(i[size_t(r)], solution[size_t(r)], 1e-3 * std::sqrt(size))
                << v[0] << " " << v[2] << " current " << r;
    }
}

// A stage redesigned while it plays (a new mode's parts, a new rate, a new supply) goes on from its state
// in the new circuit: sample for sample as a stage built for that circuit from the same state.
TEST(WendoVMTriodeStages, TheTwoTriodeStageGoesOnInTheCircuitItIsRedesignedTo)
{
    struct Change
    {
        int mode;
        double rate, supply;
    };
    for (const Change& to : {Change{0, 96000.0, 320.0}, Change{2, 48000.0, 320.0}, Change{2, 96000.0, 300.0}})
    {
        WendoStageD playing, fresh;
        for (WendoStageD* d : {&playing, &fresh})
        {
            d->allocate();
            writeWendoStageD(d->circuit, wendoStageDParts(3, 2));
            d->discretize(96000.0);
            loadWendoRest(d->circuit, wendoRestD(2));
        }
        std::vector<float> x(400);
        for (size_t t = 0; t < x.size(); ++t)
            x[t] = 272.5f + 3.0f * std::sin(0.02f * float(t));
        std::vector<float> first(x.begin(), x.begin() + 200), second(x.begin() + 200, x.end());
        playing.process(first.data(), first.data(), 200, 320.0);
        writeWendoStageD(playing.circuit, wendoStageDParts(3, to.mode));
        playing.discretize(to.rate);
        playing.process(second.data(), second.data(), 200, to.supply);

        std::vector<float> again(x.begin(), x.begin() + 200), alone(x.begin() + 200, x.end());
        fresh.process(again.data(), again.data(), 200, 320.0);
        WendoStageD built;
        built.allocate();
        writeWendoStageD(built.circuit, wendoStageDParts(3, to.mode));
        built.discretize(to.rate);
        std::copy_n(fresh.circuit.x, 7, built.circuit.x);
        std::copy_n(fresh.circuit.uPrev, 2, built.circuit.uPrev);
        std::copy_n(fresh.circuit.i, 4, built.circuit.i);
        built.process(alone.data(), alone.data(), 200, to.supply);
        for (size_t t = 0; t < 200; ++t)
            ASSERT_EQ(second[t], alone[t]) << "mode " << to.mode << " rate " << to.rate << " sample " << t;
    }
}

namespace
{
// Stage D at channel 4's lead mode, resting where stage B leaves it, at the oversampled rate.
void prepareLeadStageD(WendoStageD& d)
{
    d.allocate();
    writeWendoStageD(d.circuit, wendoStageDParts(3, 2));
    d.discretize(96000.0);
    loadWendoRest(d.circuit, wendoRestD(2));
}

// A swell of up to 30 V about stage D's rest input, as stage B's plate swings at high gain.
std::vector<float> leadStageDInput(size_t n)
{
    std::vector<float> x(n);
    for (size_t t = 0; t < x.size(); ++t)
        x[t] = 272.5f + 30.0f * std::sin(0.02f * float(t)) * std::sin(0.0011f * float(t));
    return x;
}
} // namespace

// Each sample's solve starts from a prediction carried over from the sample before, across blocks: blocks
// of any length play sample for sample as one block, and a rest loaded between blocks starts the stage
// afresh (sample for sample as a stage that only ever held that rest).
TEST(WendoVMTriodeStages, TheTwoTriodeStagePlaysOnAcrossBlocksAndFromALoadedRest)
{
    const std::vector<float> x = leadStageDInput(4096);
    const auto played = [&x](int length, bool restHalfway)
    {
        WendoStageD d;
        prepareLeadStageD(d);
        std::vector<float> y = x;
        for (size_t t = 0; t < y.size(); t += size_t(length))
        {
            if (restHalfway && t == y.size() / 2) loadWendoRest(d.circuit, wendoRestD(2));
            d.process(y.data() + t, y.data() + t, int(std::min(size_t(length), y.size() - t)), 320.0);
        }
        return y;
    };
    const std::vector<float> whole = played(4096, false);
    for (const int length : {1, 17, 64})
    {
        const std::vector<float> y = played(length, false);
        for (size_t t = 0; t < y.size(); ++t)
            ASSERT_EQ(y[t], whole[t]) << "blocks of " << length << " at " << t;
    }

    std::vector<float> second(x.begin() + 2048, x.end());
    WendoStageD fresh;
    prepareLeadStageD(fresh);
    fresh.process(second.data(), second.data(), int(second.size()), 320.0);
    const std::vector<float> rested = played(64, true);
    for (size_t t = 0; t < second.size(); ++t)
        ASSERT_EQ(rested[2048 + t], second[t]) << "sample " << t << " after the rest";
}

namespace
{
// A stage written by `write` reading `table` plays as the same stage solving, both resting at `rest`, fed
// 196 Hz about the rest input at each amplitude (volts): within the sound bound on the swing about the
// rest (its DC level is no part of what is heard). `exact`: the table holds the stage's own coupling.
template <typename Stage, int N, typename Write>
void expectReadingPlaysAsSolving(const TriodePortTable& table, bool exact, Write write,
                                 const WendoRest<N, 2>& rest, double restInput,
                                 std::initializer_list<double> amplitudes, const std::string& what)
{
    constexpr double rate = 96000.0, supply = 300.0;
    for (const double amplitude : amplitudes)
    {
        Stage solved, read;
        for (Stage* stage : {&solved, &read})
        {
            stage->allocate();
            write(stage->circuit);
            stage->discretize(rate);
            loadWendoRest(stage->circuit, rest);
        }
        std::array<double, 4> k;
        std::copy_n(read.circuit.K, 4, k.begin());
        ASSERT_EQ(table.builtFor(k, read.gridOffset), exact) << what;
        read.ports = &table;
        std::vector<float> reference(9600), y(9600);
        for (size_t t = 0; t < y.size(); ++t)
            y[t] = reference[t] =
                float(restInput + amplitude * std::sin(2.0 * std::numbers::pi * 196.0 * double(t) / rate));
        for (size_t at = 0; at < y.size(); at += 64)
        {
            solved.process(reference.data() + at, reference.data() + at, 64, supply);
            read.process(y.data() + at, y.data() + at, 64, supply);
        }
        double mean = 0.0;
        for (const float v : reference)
            mean += double(v) / double(reference.size());
        for (auto* out : {&reference, &y})
            for (float& v : *out)
                v = float(double(v) - mean);
        const auto c = SoundComparison::compare(reference, y, rate);
        EXPECT_LT(c.differenceDb, -60.0) << what << " at " << amplitude << " V";
        EXPECT_LT(c.worstBandDb, 0.1) << what << " at " << amplitude << " V";
    }
}
} // namespace

// Stage B reads a table solved for the coupling each channel and mode switch it to, and the stage reading
// it plays what the stage solving every sample plays within the sound bound (-60 dB of difference against
// the output's swing, 0.1 dB in every third-octave band), from a quiet signal to one that drives it from
// cut-off into grid current.
TEST(WendoVMTriodeStages, StageBReadsATableForEachCouplingAndPlaysAsItsSolve)
{
    struct Switching
    {
        int channel, mode;
        double r1, r2, r3; // the parts the channel and mode switch in
    };
    for (const Switching& s : {Switching{1, 1, 470e3, 300e3, 1e-9}, Switching{1, 2, 470e3, 300e3, 220e3},
                               Switching{3, 0, 470e3, 300e3, 1e-9}, Switching{3, 1, 1e-9, 1e-9, 1e-9},
                               Switching{3, 2, 1e-9, 1e-9, 220e3}})
    {
        auto amp = makeHead();
        amp->setChannelSelect(float(s.channel));
        s.channel == 1 ? amp->setModeOf<1>(float(s.mode)) : amp->setModeOf<3>(float(s.mode));
        const TriodePortTable* table = amp->stageB().ports;
        ASSERT_NE(table, nullptr) << s.channel << " " << s.mode;
        expectReadingPlaysAsSolving<WendoStageB>(
            *table, true, [&s](WendoStageB::Circuit& c) { writeWendoStageB(c, s.r1, s.r2, s.r3); },
            wendoRestB, 227.1039, {0.3, 3.0, 30.0, 100.0},
            "channel " + std::to_string(s.channel + 1) + " mode " + std::to_string(s.mode));
    }
}

// Stage C reads one table, built at channel 4's default gain, at every gain where its Rc is shorted (the
// gain pot moves its coupling); with Rc in circuit it solves.
TEST(WendoVMTriodeStages, StageCReadsOneTableAtEveryGainWithItsRcShorted)
{
    struct Setting
    {
        int channel, mode;
        float gain;
        bool reads;
    };
    for (const Setting& s :
         {Setting{3, 2, 0.45f, true}, Setting{3, 2, 0.0f, true}, Setting{3, 1, 1.0f, true},
          Setting{2, 2, 0.7f, true}, Setting{3, 0, 0.45f, false}, Setting{1, 1, 0.45f, false}})
    {
        auto amp = makeHead();
        amp->setChannelSelect(float(s.channel));
        if (s.channel == 1)
            amp->setModeOf<1>(float(s.mode)), amp->setGainOf<1>(s.gain);
        else if (s.channel == 2)
            amp->setModeOf<2>(float(s.mode)), amp->setGainOf<2>(s.gain);
        else
            amp->setModeOf<3>(float(s.mode)), amp->setGainOf<3>(s.gain);
        const std::string what = "channel " + std::to_string(s.channel + 1) + " mode " +
                                 std::to_string(s.mode) + " gain " + std::to_string(s.gain);
        const TriodePortTable* table = amp->stageC().ports;
        ASSERT_EQ(table != nullptr, s.reads) << what;
        if (!table) continue;
        const float t = std::pow(s.gain, 2.5f);
        expectReadingPlaysAsSolving<WendoStageC>(
            *table, s.gain == 0.45f,
            [t](WendoStageC::Circuit& c)
            { writeWendoStageC(c, potLeg(1e6f, t), potLeg(1e6f, 1.0f - t), 1e-9, 3.3e-9, 2.2e-9); },
            wendoRestC, 0.0, {0.03, 0.3, 1.0, 3.0}, what);
    }
}

TEST(WendoVMInputNetworks, TheClipperPassesUpTo2VAndAQuarterAbove)
{
    for (const auto& [x, y] : {std::pair{2.0f, 2.0f}, {6.0f, 3.0f}, {-6.0f, -6.0f}, {1.0f, 1.0f}})
        EXPECT_FLOAT_EQ(wendoInputClipper(x), y) << x;
}

// Channel 1's modes switch the return resistor, the grid leak and the bright capacitor.
TEST(WendoVMInputNetworks, Channel1ModesSwitchTheirParts)
{
    const auto m0 = wendoChannel1Parts(0), m1 = wendoChannel1Parts(1), m2 = wendoChannel1Parts(2);
    EXPECT_EQ(m0.ra, 47000.0);
    EXPECT_EQ(m0.rw, 300e3);
    EXPECT_EQ(m0.cx, 120e-12);
    EXPECT_EQ(m1.ra, 47000.0);
    EXPECT_EQ(m1.rw, 825e3);
    EXPECT_EQ(m1.cx, 20e-12);
    EXPECT_EQ(m2.ra, 60.0);
    EXPECT_EQ(m2.rw, m1.rw);
    EXPECT_EQ(m2.cx, m1.cx);
    // The gain pot's legs never reach 0 ohm.
    EXPECT_EQ(potLeg(1e6f, 0.0f), 1.0);
    EXPECT_EQ(potLeg(1e6f, 1.0f), 1000001.0);
}

// Channel 1's volume network: in mode 0 the level is the same for every volume, in modes 1 and 2 the
// volume sets it.
TEST(WendoVMToneNetworks, Channel1VolumeNetworkMatchesItsStatedLevels)
{
    const auto magnitude = [](float volume, int mode, double hz)
    {
        const WendoFirstOrder h = wendoChannel1Output(volume, mode);
        const std::complex<double> s(0.0, 2.0 * std::numbers::pi * hz);
        return std::abs((h.num0 + h.num1 * s) / (h.den0 + h.den1 * s));
    };
    for (float v : {0.0f, 0.5f, 1.0f})
    {
        EXPECT_NEAR(magnitude(v, 0, 10.0), 0.2035, 0.002) << v;
        EXPECT_NEAR(magnitude(v, 0, 1000.0), 0.2021, 0.002) << v;
    }
    struct Level
    {
        float volume;
        double expected;
    };
    for (int mode : {1, 2})
        for (const Level& l : {Level{1.0f, 0.1304}, Level{0.5f, 0.0555}, Level{0.0f, 1.9e-7}})
            EXPECT_NEAR(magnitude(l.volume, mode, 1000.0), l.expected, 0.02 * l.expected) << l.volume;
}

// Mid Shift changes only the mid capacitor: row 3 and B(3) of the continuous tone stack.
TEST(WendoVMToneNetworks, MidShiftChangesOnlyTheMidCapacitorsRow)
{
    QN::ZRB::TK::StateSpaceFilter4d off, on;
    off.allocate();
    on.allocate();
    writeWendoToneStack(off, wendoToneSettings(2, 0.3f, 0.6f, 0.7f, 0.5f, false));
    writeWendoToneStack(on, wendoToneSettings(2, 0.3f, 0.6f, 0.7f, 0.5f, true));
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(off.a(r, c) != on.a(r, c), r == 2) << r << "," << c;
        EXPECT_EQ(off.b(r) != on.b(r), r == 2) << r;
    }
    EXPECT_EQ(wendoToneSettings(2, 0, 0, 0, 0, true).midCapacitor, 47e-9);
    EXPECT_EQ(wendoToneSettings(3, 0, 0, 0, 0, false).midCapacitor, 23.5e-9);
    EXPECT_FLOAT_EQ(wendoToneSettings(1, 0, 0, 0, 1.0f, false).volumeTravel, 0.9f);
    EXPECT_FLOAT_EQ(wendoToneSettings(3, 0, 0, 0, 1.0f, false).volumeTravel, 0.95f);
    // Channel 1 does not use the stack: fixed middle settings whatever the knobs.
    const auto idle = wendoToneSettings(0, 0.1f, 0.9f, 0.2f, 0.3f, true);
    EXPECT_EQ(idle.treble, 0.5f);
    EXPECT_EQ(idle.volumeTravel, 0.5f);
    EXPECT_EQ(idle.midCapacitor, 22e-9);
    EXPECT_EQ(idle.smallCapacitor, 220e-12);
}

TEST(WendoVMKernel, TheGateThresholdFollowsTheActiveChannelsGate)
{
    auto amp = makeHead();
    struct Case
    {
        float gate, threshold;
    };
    amp->setChannel(2);
    for (const Case& c : {Case{0.2f, -80.0f}, Case{0.85f, -15.0f}, Case{1.0f, -15.0f}, Case{0.5f, -50.0f}})
    {
        amp->setGateThreshold(2, c.gate);
        EXPECT_FLOAT_EQ(amp->gateThreshold(), c.threshold) << c.gate;
    }
    amp->setGateThreshold(2, 0.2f);
    // Silence: L = -120 + 3 dB, the gain L - threshold.
    EXPECT_NEAR(amp->gateGainDb(0.0f), -117.0f + 80.0f, 1e-3f);
    // A channel index outside 0..3 takes 0.5.
    amp->setChannel(7);
    EXPECT_FLOAT_EQ(amp->gateThreshold(), -50.0f);
    // The Gate knob at 0 or at 0.005 is off.
    amp->setChannel(3);
    for (float v : {0.0f, 0.005f})
    {
        amp->setGateOf<3, 0>(v);
        amp->setModeOf<3>(0.0f);
        EXPECT_FALSE(amp->gateEnabled()) << v;
    }
    amp->setGateOf<3, 0>(0.2f);
    EXPECT_TRUE(amp->gateEnabled());
}

// A steady sine's detector settles at its mean square, a^2 / 2: the gate scales the settled output by
// the gain gateGainDb gives there, none above the threshold.
TEST(WendoVMKernel, TheGateScalesTheOutputByItsGain)
{
    for (float amplitude : {0.001f, 0.0003f, 0.1f})
    {
        const auto x = sine(200.0f, amplitude, int(fs), fs);
        auto gated = makeHead(), open = makeHead();
        gated->setGateEnabled(true);
        gated->setGateThreshold(gated->channel(), 0.5f);
        ASSERT_FLOAT_EQ(gated->gateThreshold(), -50.0f);
        const auto y = render(*gated, x), reference = render(*open, x);
        const size_t settled = x.size() / 2;
        const double heard = 20.0 * std::log10(rms(y, settled) / rms(reference, settled));
        EXPECT_NEAR(heard, gated->gateGainDb(0.5f * amplitude * amplitude), 0.2) << amplitude;
    }
}

TEST(WendoVMKernel, OversamplesOnlyUpTo48kHz)
{
    EXPECT_TRUE(makeHead(48000.0f, true)->preampOversamplingActive());
    EXPECT_TRUE(makeHead(48000.0f, true)->powerOversamplingActive());
    EXPECT_FALSE(makeHead(48000.0f, false)->preampOversamplingActive());
    EXPECT_FALSE(makeHead(96000.0f, true)->preampOversamplingActive());
    EXPECT_FALSE(makeHead(96000.0f, true)->powerOversamplingActive());
}

// Oversampling switched while playing redesigns the circuits and keeps their states.
TEST(WendoVMKernel, SwitchingOversamplingKeepsTheStates)
{
    auto amp = makeHead();
    render(*amp, sine(220.0f, 0.3f, 4800, fs));
    const double plate = amp->stageD().circuit.x[0];
    amp->setOversampling(false);
    EXPECT_FALSE(amp->preampOversamplingActive());
    EXPECT_EQ(amp->stageD().circuit.x[0], plate);
    amp->setOversampling(true);
    EXPECT_EQ(amp->stageD().circuit.x[0], plate);
}

// The preamp steps its chained stages side by side, each a sample behind the stage that feeds it: the three
// chains (stage D alone, A into D, C into B into D) play in blocks of any length sample for sample as in
// whole blocks, with and without oversampling (a preamp block of one sample, of two, and longer).
TEST(WendoVMKernel, EachTriodeChainPlaysInBlocksOfAnyLengthAsInWholeBlocks)
{
    struct Case
    {
        int channel, mode;
    };
    const auto x = sine(196.0f, 0.3f, 2048, fs);
    for (const Case chain : {Case{0, 0}, Case{0, 1}, Case{3, 2}})
        for (const bool oversampling : {true, false})
        {
            const auto played = [&](int length)
            {
                auto amp = makeHead(fs, oversampling);
                amp->setChannelSelect(float(chain.channel));
                if (chain.channel == 0) amp->setModeOf<0>(float(chain.mode));
                if (chain.channel == 3) amp->setModeOf<3>(float(chain.mode));
                amp->reset();
                return EffectTest::run(*amp, x, length);
            };
            const auto whole = played(block);
            for (const int length : {1, 3, 17})
            {
                const auto y = played(length);
                for (size_t t = 0; t < y.size(); ++t)
                    ASSERT_EQ(y[t], whole[t])
                        << "channel " << chain.channel + 1 << " mode " << chain.mode
                        << (oversampling ? ", oversampled" : "") << ", blocks of " << length << " at " << t;
            }
        }
}

// Stage D rests for what feeds it: 0 V after the clipper, 272.5 V after stage B.
TEST(WendoVMKernel, AChannelChangeRestsTheLastStageForItsFeed)
{
    auto amp = makeHead();
    amp->setChannel(0);
    amp->setModeOf<0>(0.0f);
    EXPECT_EQ(amp->stageD().circuit.uPrev[0], 0.0);
    amp->setChannel(3);
    EXPECT_NEAR(amp->stageD().circuit.uPrev[0], 272.5, 0.1);
    amp->setChannel(0);
    EXPECT_EQ(amp->stageD().circuit.uPrev[0], 0.0);
}

// The power stage: its knobs' resistances, the rest point (no diode conducting, each side at its
// quiescent current), the ripple's phase and rate.
TEST(WendoVMPowerStage, RestsAtItsQuiescentPointAndRipplesAt100Hz)
{
    struct Ohms
    {
        float knob;
        double ohms;
    };
    for (const Ohms& o : {Ohms{1.0f, 1.0}, Ohms{0.0f, 10001.0}, Ohms{0.5f, 1251.0}})
    {
        EXPECT_DOUBLE_EQ(WendoVMPowerStage::presenceOhms(o.knob), o.ohms);
        EXPECT_DOUBLE_EQ(WendoVMPowerStage::resonanceOhms(o.knob), o.ohms);
    }
    WendoVMPowerStage stage;
    stage.allocate();
    stage.design(0.5f, 0.5f, 96000.0);
    stage.rest();
    EXPECT_NEAR(stage.phaseIncrement() * 96000.0, 100.0 * std::numbers::pi, 1e-3);
    std::vector<float> x(9600, 0.0f);
    stage.process(x.data(), 1);
    const auto& c = stage.circuit();
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(c.i[d], 0.0) << "diode " << d;
    EXPECT_NEAR(c.i[3], WendoVMPowerStage::quiescentCurrent, 0.005);
    EXPECT_NEAR(c.i[4], WendoVMPowerStage::quiescentCurrent, 0.005);
    for (int t = 1; t + 100 <= int(x.size()); t += 100)
    {
        stage.process(x.data() + t, 100);
        EXPECT_GT(stage.phase(), 0.0f);
        EXPECT_LE(stage.phase(), std::numbers::pi_v<float>);
    }
    // A tenth of a second of silence later the sides still draw near their quiescent current.
    EXPECT_NEAR(c.i[3], WendoVMPowerStage::quiescentCurrent, 0.015);
    EXPECT_NEAR(c.i[3], c.i[4], 1e-4);
}

TEST(WendoVMPowerStage, StaysFiniteOnHostileDrive)
{
    WendoVMPowerStage stage;
    stage.allocate();
    stage.design(1.0f, 0.0f, 96000.0);
    for (const auto& hostile : AmpTest::hostileStageInputs(96, 50.0f, 9600))
    {
        stage.rest();
        std::vector<float> x = hostile.samples;
        stage.process(x.data(), int(x.size()));
        EXPECT_TRUE(stage.circuit().stateIsFinite()) << hostile.name;
        for (float v : x)
            ASSERT_TRUE(std::isfinite(v)) << hostile.name;
    }
}

// The two sides' screens are one node: the law read for both at that one screen voltage gives what each
// side read alone gives, in either precision, within the tables and beyond them, and leaves a side that
// does not conduct (or both, at a screen not above 0) unwritten.
namespace
{
template <typename Real> void expectSidesAtOneScreenAsEachAlone(const TabulatedKorenPentode& law)
{
    struct Sides
    {
        Real plateA, gridA, plateB, gridB, screen;
    };
    const Sides cases[] = {{Real(420), Real(-38), Real(380), Real(-20), Real(400)},
                           {Real(150), Real(5), Real(600), Real(-60), Real(380)},
                           {Real(3000), Real(-38), Real(-5), Real(-38), Real(400)},
                           {Real(0), Real(-38), Real(400), Real(-500), Real(400)},
                           {Real(50), Real(-2), Real(60), Real(-1), Real(5)},
                           {Real(400), Real(-38), Real(400), Real(-38), Real(1500)},
                           {Real(400), Real(-38), Real(400), Real(-38), Real(0)}};
    for (const Sides& c : cases)
    {
        std::array<Real, 2> f{};
        std::array<std::array<Real, 3>, 2> gradient{};
        law.currentsAtScreen({c.plateA, c.plateB}, {c.gridA, c.gridB}, c.screen, f, gradient);
        for (int t = 0; t < 2; ++t)
        {
            Real alone = 0;
            std::array<Real, 3> aloneGradient{};
            law.current(t == 0 ? c.plateA : c.plateB, t == 0 ? c.gridA : c.gridB, c.screen, alone,
                        aloneGradient);
            EXPECT_EQ(f[size_t(t)], alone) << "side " << t << " at screen " << c.screen;
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(gradient[size_t(t)][size_t(r)], aloneGradient[size_t(r)]) << "port " << r;
        }
    }
}
} // namespace

TEST(WendoVMPowerStage, ReadsBothSidesAtTheirOneScreenAsEachSideAlone)
{
    const TabulatedKorenPentode law({60.0, 11.0, 24.0, 650.0, 1.35});
    expectSidesAtOneScreenAsEachAlone<float>(law);
    expectSidesAtOneScreenAsEachAlone<double>(law);
}

// The single-precision step plays as the solve in double at every sample, from a quiet tone to drives
// that take the grids into conduction and the sides into cut-off, at the ends of Presence and Resonance.
TEST(WendoVMPowerStage, PlaysAsTheReferenceSolving)
{
    constexpr double rate = 96000.0;
    struct Knobs
    {
        float presence, resonance;
    };
    for (const Knobs& k : {Knobs{0.5f, 0.5f}, Knobs{1.0f, 0.0f}, Knobs{0.0f, 1.0f}})
        for (const float amplitude : {0.5f, 10.0f, 60.0f, 150.0f})
        {
            WendoVMPowerStage fast, reference;
            for (WendoVMPowerStage* stage : {&fast, &reference})
            {
                stage->allocate();
                stage->design(k.presence, k.resonance, rate);
                stage->rest();
            }
            std::vector<float> expected(19200), y(expected.size());
            for (size_t t = 0; t < y.size(); ++t)
                y[t] = expected[t] =
                    amplitude * float(std::sin(2.0 * std::numbers::pi * 196.0 * double(t) / rate));
            for (size_t at = 0; at < y.size(); at += 64)
            {
                reference.processSolvingExactly(expected.data() + at, 64);
                fast.process(y.data() + at, 64);
            }
            const auto c = SoundComparison::compare(expected, y, rate);
            EXPECT_LT(c.differenceDb, -60.0)
                << k.presence << " " << k.resonance << " at " << amplitude << " V";
            EXPECT_LT(c.worstBandDb, 0.1) << k.presence << " " << k.resonance << " at " << amplitude << " V";
        }
}

// Every channel and mode plays: finite, neither silent nor beyond full scale.
TEST(WendoVMKernel, EveryChannelAndModePlays)
{
    const auto x = sine(196.0f, 0.2f, 9600, fs);
    for (int c = 0; c < 4; ++c)
        for (int m = 0; m < 3; ++m)
        {
            auto amp = makeHead();
            amp->setChannelSelect(float(c));
            if (c == 0) amp->setModeOf<0>(float(m));
            if (c == 1) amp->setModeOf<1>(float(m));
            if (c == 2) amp->setModeOf<2>(float(m));
            if (c == 3) amp->setModeOf<3>(float(m));
            amp->reset();
            const auto y = render(*amp, x);
            const double level = rms(y, 4800);
            EXPECT_GT(level, 0.003) << "channel " << c + 1 << " mode " << m;
            EXPECT_LT(level, 1.0) << "channel " << c + 1 << " mode " << m;
        }
}

// Gain adds harmonics that grow with it; Treble and Bass move their bands the way they name.
TEST(WendoVMKernel, GainAndToneDoWhatTheyName)
{
    const auto quiet = sine(110.0f, 0.02f, 19200, fs);
    const auto distortionAt = [&](float gain)
    {
        auto amp = makeHead();
        amp->setChannelSelect(1.0f);
        amp->setModeOf<1>(1.0f);
        amp->setGainOf<1>(gain);
        amp->setMasterVolume1Of(0.1f);
        amp->reset();
        return harmonicRatio(render(*amp, quiet), 110.0f, fs, 9600);
    };
    EXPECT_GT(distortionAt(0.9f), 1.5 * distortionAt(0.2f));

    struct Band
    {
        void (WendoVMHead::*knob)(float);
        float hz;
    };
    const auto levelAt = [&](const Band& b, float position)
    {
        auto amp = makeHead();
        amp->setChannelSelect(2.0f);
        amp->setModeOf<2>(0.0f);
        amp->setGainOf<2>(0.2f);
        amp->setMasterVolume1Of(0.05f);
        ((*amp).*b.knob)(position);
        amp->reset();
        return amplitudeAt(render(*amp, sine(b.hz, 0.01f, 19200, fs)), b.hz, fs, 9600);
    };
    for (const Band& b : {Band{&WendoVMHead::setTrebleOf<2>, 4000.0f}, Band{&WendoVMHead::setBassOf<2>, 80.0f}})
        EXPECT_GT(levelAt(b, 1.0f), 1.2 * levelAt(b, 0.0f)) << b.hz;
}

// A mode's volume set while another mode plays is only stored, and passed when its mode is selected.
TEST(WendoVMHead, EachModeKeepsItsOwnVolumeAndMaster)
{
    auto amp = makeHead();
    amp->setChannelSelect(2.0f);
    amp->setModeOf<2>(0.0f);
    amp->setVolumeOf<2, 1>(0.9f);
    EXPECT_FLOAT_EQ(amp->channelValues(2).volume, 0.5f);
    amp->setModeOf<2>(1.0f);
    EXPECT_FLOAT_EQ(amp->channelValues(2).volume, 0.9f);
    // Master section 2 of this mode multiplies by master volume 2, whatever master volume 1 does.
    amp->setMasterVolume2Of(0.3f);
    amp->setMasterOf<2, 1>(1.0f);
    amp->setMasterVolume1Of(0.8f);
    EXPECT_FLOAT_EQ(amp->masterGain(), 0.3f);
    amp->setModeOf<2>(0.0f);
    EXPECT_FLOAT_EQ(amp->masterGain(), 0.8f);
}
