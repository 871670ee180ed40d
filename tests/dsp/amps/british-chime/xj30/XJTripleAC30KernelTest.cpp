#include "dsp/amps/british-chime/xj30/XJTripleAC30Kernel.h"

#include "dsp/amps/british-chime/xj30/XJTripleAC30VolumeNetwork.h"
#include "tests/dsp/amps/HostileStageInputs.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<XJTripleAC30Kernel> makeAmp()
{
    auto amp = std::make_unique<XJTripleAC30Kernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block});
    amp->setVolume(1.0f);
    amp->setEffect(0.0f);
    return amp;
}

struct Stereo
{
    std::vector<float> left, right;
};

Stereo play(XJTripleAC30Kernel& amp, const std::vector<float>& x)
{
    Stereo y{std::vector<float>(x.size()), std::vector<float>(x.size())};
    const float* in[2] = {x.data(), x.data()};
    float* out[2] = {y.left.data(), y.right.data()};
    amp.process(in, out, int(x.size()));
    return y;
}

// The network's gain at hz, measured at a rate high enough that the bilinear rule's warping stays far
// below the stated figures' last digit.
double gainDb(float volume, float hz)
{
    constexpr float rate = 384000.0f;
    TK::StateSpaceFilter3d network;
    network.allocate();
    designXJTripleAC30VolumeNetwork(network, volume, rate);
    std::vector<float> x = EffectTest::sine(hz, 1e-3f, int(rate), rate);
    network.process(x.data(), x.data(), int(x.size()));
    return 20.0 * std::log10(EffectTest::amplitudeAt(x, hz, rate, x.size() / 2) / 1e-3);
}

using Model = XJTripleAC30PowerAmp::Model;
double entry(const double* block, int width, int row, int col)
{
    return block[row * width + col];
}
} // namespace

// The stage curves pass every value they are known by (to the digits given), hold their end values
// beyond their ranges and have the stated slope at 0.
TEST(XJTripleAC30Kernel, CurvesPassTheirKnownValues)
{
    const auto amp = makeAmp();
    const TK::TransferCurveTable& preamp = amp->preampShape();
    const TK::TransferCurveTable& drive = amp->powerStage().driveShape();
    struct Point
    {
        const TK::TransferCurveTable* curve;
        float x, y, tolerance;
    };
    const Point points[] = {
        {&preamp, 0.0f, 0.0f, 1e-4f},   {&preamp, -0.5f, -0.4914f, 5e-4f}, {&preamp, -1, -0.9645f, 5e-4f},
        {&preamp, -2, -1.8426f, 5e-4f}, {&preamp, -3, -2.5938f, 5e-4f},    {&preamp, -4, -3.1346f, 5e-4f},
        {&preamp, -7, -3.4139f, 5e-4f}, {&preamp, -10, -3.41388f, 1e-5f},  {&preamp, 0.5f, 0.5073f, 5e-4f},
        {&preamp, 1, 1.0272f, 5e-4f},   {&preamp, 2, 2.0668f, 5e-4f},      {&preamp, 3, 2.2736f, 5e-4f},
        {&preamp, 4, 2.3509f, 5e-4f},   {&preamp, 5, 2.4140f, 5e-4f},      {&preamp, 10, 2.41404f, 1e-5f},
        {&drive, 0.0f, 0.0f, 1e-3f},    {&drive, 1, 0.958f, 5e-3f},        {&drive, 2, 1.783f, 5e-3f},
        {&drive, 3, 2.254f, 5e-3f},     {&drive, 4, 2.365f, 5e-3f},        {&drive, 5, 2.40513f, 1e-5f},
        {&drive, -1, -0.951f, 5e-3f},   {&drive, -2, -1.748f, 5e-3f},      {&drive, -3, -2.163f, 5e-3f},
        {&drive, -4, -2.228f, 5e-3f},   {&drive, -5, -2.23292f, 1e-5f},    {&drive, 9, 2.40513f, 1e-5f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(p.curve->lookup(p.x), p.y, p.tolerance)
            << (p.curve == &preamp ? "preamp " : "drive ") << p.x;
    struct Slope
    {
        const TK::TransferCurveTable* curve;
        float slope;
    };
    for (const Slope& s : {Slope{&preamp, 0.9996f}, Slope{&drive, 0.975f}})
        EXPECT_NEAR((s.curve->lookup(0.02f) - s.curve->lookup(-0.02f)) / 0.04f, s.slope, 0.01f);
}

// The volume network's stated gains: midband (1 kHz) at four volumes, the treble loss at half volume, a
// flat response at full volume and practically silence at the lowest.
TEST(XJTripleAC30Kernel, VolumeNetworkGains)
{
    struct Gain
    {
        float volume, hz;
        double dB, tolerance;
    };
    const Gain gains[] = {{1.0f, 1000, 37.06, 0.3},  {0.5f, 1000, 22.8, 0.3},  {0.2f, 1000, 4.1, 0.3},
                          {0.1f, 1000, -10.1, 0.3},  {0.5f, 10000, 18.2, 0.3}, {1.0f, 10, 37.06 - 1.6, 0.3},
                          {1e-5f, 1000, -199.0, 2.0}};
    for (const Gain& g : gains)
        EXPECT_NEAR(gainDb(g.volume, g.hz), g.dB, g.tolerance) << g.volume << " at " << g.hz << " Hz";
    for (float hz : {100.0f, 300.0f, 3000.0f, 10000.0f})
        EXPECT_NEAR(gainDb(1.0f, hz), gainDb(1.0f, 1000.0f), 0.6) << hz << " Hz";
}

// The entries that say what the circuit is: the supply diode between the mains and the 47 uF reservoir,
// the 7 H, 80 Ohm choke into 33 uF, the 332 V load entering the plate supply only, the 12 ms cathodes,
// the drive into the grids in opposite phase, and no direct path from the mains to the output.
TEST(XJTripleAC30Kernel, PowerCircuitEntries)
{
    const auto amp = makeAmp();
    const Model& m = amp->powerStage().circuit();
    constexpr int n = Model::order;
    struct Entry
    {
        const double* block;
        int width, row, col;
        double value, tolerance;
    };
    const Entry entries[] = {
        {m.E, 4, 0, 1, 1.0, 0.0},          {m.D, n, 0, 4, -1.0, 0.0},
        {m.C, 5, 4, 0, 21276.596, 1e-3},   {m.A, n, 5, 4, 1.0 / 7.0, 1e-12},
        {m.A, n, 5, 6, -1.0 / 7.0, 1e-12}, {m.A, n, 5, 5, -80.0 / 7.0, 1e-12},
        {m.A, n, 6, 5, 30303.03, 0.01},    {m.B, 4, 6, 2, 1.3774104, 1e-6},
        {m.A, n, 2, 2, -83.333336, 1e-4},  {m.A, n, 3, 3, -83.333336, 1e-4},
        {m.E, 4, 1, 0, -5.5825644, 1e-7},  {m.E, 4, 2, 0, 5.5934515, 1e-7},
        {m.D, n, 1, 2, -1.0, 0.0},         {m.D, n, 2, 3, -1.0, 0.0},
    };
    for (const Entry& e : entries)
        EXPECT_NEAR(entry(e.block, e.width, e.row, e.col), e.value, e.tolerance) << e.row << "," << e.col;
    EXPECT_EQ(m.Do[1], 0.0);
    for (int r = 0; r < n; ++r)
        EXPECT_EQ(entry(m.B, 4, r, 1), 0.0) << r;
    for (int r = 0; r < n; ++r)
        EXPECT_EQ(entry(m.B, 4, r, 2), r == 6 ? entry(m.B, 4, 6, 2) : 0.0) << r;
}

// At rest the two sides draw equal plate currents within the tubes' idle range, the grids draw nothing
// and the supply sits below the mains peak; silence in gives silence out (the sides' ripple cancels in
// the output transformer).
TEST(XJTripleAC30Kernel, RestsInBalance)
{
    const XJTripleAC30PowerAmp::Rest& rest = XJTripleAC30PowerAmp::rest();
    EXPECT_NEAR(rest.currents[3], rest.currents[4], 1e-6);
    EXPECT_GT(rest.currents[3], 0.08);
    EXPECT_LT(rest.currents[3], 0.18);
    EXPECT_EQ(rest.currents[1], 0.0);
    EXPECT_EQ(rest.currents[2], 0.0);
    EXPECT_LT(rest.state[4], 525.0);
    EXPECT_GT(rest.state[6], 350.0);
    const auto amp = makeAmp();
    EXPECT_EQ(amp->powerStage().mainsPhase(), rest.mainsPhase);
    const Stereo y = play(*amp, std::vector<float>(size_t(fs / 2), 0.0f));
    EXPECT_LT(EffectTest::rms(y.left), 1e-5);
}

// Driven hard, a grid goes positive and conducts while the other side is cut off to exactly no plate
// current.
TEST(XJTripleAC30Kernel, HardDriveConductsOneGridAndCutsTheOtherSideOff)
{
    const auto amp = makeAmp();
    const Model& m = amp->powerStage().circuit();
    const std::vector<float> x = EffectTest::sine(100.0f, 2.0f, int(fs / 10), fs);
    bool gridConducted = false, sideCutOff = false;
    std::array<float, 1> in{}, left{}, right{};
    for (float s : x)
    {
        in[0] = s;
        const float* ins[2] = {in.data(), in.data()};
        float* outs[2] = {left.data(), right.data()};
        amp->process(ins, outs, 1);
        gridConducted = gridConducted || m.i[1] > 0.0 || m.i[2] > 0.0;
        sideCutOff = sideCutOff || m.i[3] == 0.0 || m.i[4] == 0.0;
    }
    EXPECT_TRUE(gridConducted);
    EXPECT_TRUE(sideCutOff);
}

// The drive's harmonics grow with the Volume.
TEST(XJTripleAC30Kernel, HarmonicsGrowWithVolume)
{
    const std::vector<float> x = EffectTest::sine(220.0f, 0.05f, int(fs / 2), fs);
    double last = 0.0;
    for (float volume : {0.3f, 0.6f, 1.0f})
    {
        const auto amp = makeAmp();
        amp->setVolume(volume);
        const double ratio = EffectTest::harmonicRatio(play(*amp, x).left, 220.0f, fs, x.size() / 2);
        EXPECT_GT(ratio, last) << volume;
        last = ratio;
    }
}

// Hostile input leaves the circuit finite and playing; the outputs stay finite.
TEST(XJTripleAC30Kernel, SurvivesHostileInput)
{
    for (const AmpTest::HostileInput& h : AmpTest::hostileStageInputs(50, 1e3f, 4800))
    {
        const auto amp = makeAmp();
        const Stereo y = play(*amp, h.samples);
        EXPECT_TRUE(TK::allFinite(y.left.data(), int(y.left.size()))) << h.name;
        EXPECT_TRUE(amp->powerStage().circuit().stateIsFinite()) << h.name;
        const Stereo after = play(*amp, EffectTest::sine(220.0f, 0.1f, 4800, fs));
        EXPECT_GT(EffectTest::rms(after.left, 2400), 1e-4) << h.name;
    }
}

// The right output is the side amplifiers' own: with the chorus up the two sides differ and both carry
// the sound; with the effect off both are the centre amp; one buffer for both gets the right side.
TEST(XJTripleAC30Kernel, WritesTwoOutputs)
{
    const std::vector<float> x = EffectTest::sine(330.0f, 0.1f, int(fs / 2), fs);
    const auto off = makeAmp();
    const Stereo dry = play(*off, x);
    EXPECT_EQ(dry.left, dry.right);
    const auto chorus = makeAmp(), shared = makeAmp();
    for (XJTripleAC30Kernel* amp : {chorus.get(), shared.get()})
    {
        amp->setEffect(1.0f);
        amp->setChorusLevel(1.0f);
    }
    const Stereo wet = play(*chorus, x);
    std::vector<float> difference(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        difference[i] = wet.left[i] - wet.right[i];
    EXPECT_GT(EffectTest::rms(difference, x.size() / 2), 0.1 * EffectTest::rms(wet.left, x.size() / 2));
    EXPECT_GT(EffectTest::rms(wet.right, x.size() / 2), 0.5 * EffectTest::rms(dry.left, x.size() / 2));
    std::vector<float> one(x.size());
    const float* in[2] = {x.data(), x.data()};
    float* out[2] = {one.data(), one.data()};
    shared->process(in, out, int(x.size()));
    EXPECT_EQ(one, wet.right);
}
