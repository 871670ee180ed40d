#include "dsp/amps/american/calder57/Calder57CustomVardenKernel.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;
using EffectTest::run;
using EffectTest::runStage;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;
using Network = Calder57VardenInputStage::Network;

std::unique_ptr<Network> network(float tone, float instVolume, float micVolume)
{
    auto n = std::make_unique<Network>();
    n->allocate();
    Calder57VardenInputStage::writeNetwork(*n, tone, instVolume, micVolume);
    return n;
}

// The gain from one input (0 Instrument, 1 Microphone) of the continuous network at hz.
double gain(Network& n, int input, double hz)
{
    ContinuousSystem<4> s;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            s.a[size_t(r)][size_t(c)] = n.a(r, c);
        s.b[size_t(r)] = n.b(r, input);
        s.c[size_t(r)] = n.c(r);
    }
    s.d = n.d(input);
    return magnitude<4>(s, hz);
}

std::unique_ptr<Calder57CustomVardenKernel> kernel(int mode, float instVolume, float micVolume,
                                                   float tone = 0.9f)
{
    auto k = std::make_unique<Calder57CustomVardenKernel>();
    k->prepare();
    k->setMaxBlockSize(block);
    k->setSampleRate(fs);
    k->setMode(float(mode));
    k->setTone(tone);
    k->setInstVolume(instVolume);
    k->setMicVolume(micVolume);
    k->reset();
    return k;
}

std::unique_ptr<Calder57VardenPowerStage> powerStage()
{
    auto stage = std::make_unique<Calder57VardenPowerStage>();
    stage->prepare();
    stage->setSampleRate(fs);
    stage->reset();
    return stage;
}

} // namespace

// At the construction pots the nodal solve gives the circuit's matrices to seven digits.
TEST(Calder57VardenInputStage, NetworkAtMidPotsMatchesTheCircuit)
{
    const double a[4][4] = {{-48.88018, 1.95079, 0.9688611, -9.171425},
                            {1.95079, -55.53054, -8.440597, -16.43782},
                            {186.3194, -1623.192, -2033.001, -1569.972},
                            {-187.1719, -335.4657, -166.6092, -571.0502}};
    const double b[4][2] = {
        {-1.95079, 48.88018}, {55.53054, -1.95079}, {1623.192, -186.3194}, {335.4657, 187.1719}};
    const double c[4] = {-0.08712946, -0.1561609, -0.07755741, 0.7341734};
    const double d[2] = {0.1561609, 0.08712946};
    auto n = network(0.5f, 0.5f, 0.5f);
    const auto near = [](double got, double want) { EXPECT_NEAR(got, want, 1e-6 * std::abs(want) + 1e-9); };
    for (int r = 0; r < 4; ++r)
    {
        for (int col = 0; col < 4; ++col)
            near(n->a(r, col), a[r][col]);
        near(n->b(r, 0), b[r][0]);
        near(n->b(r, 1), b[r][1]);
        near(n->c(r), c[r]);
    }
    near(n->d(0), d[0]);
    near(n->d(1), d[1]);
}

// Each volume pot's lower part is 1 ohm at 0, so its input is gone there; the two volume pots load each
// other at the common node; Tone lifts the treble.
TEST(Calder57VardenInputStage, PotsShapeTheNetwork)
{
    EXPECT_LT(gain(*network(0.5f, 0.0f, 0.5f), 0, 1000.0), 1e-5);
    EXPECT_LT(gain(*network(0.5f, 0.5f, 0.0f), 1, 1000.0), 1e-5);
    const double micAtLowInst = gain(*network(0.5f, 0.1f, 0.5f), 1, 1000.0);
    const double micAtHighInst = gain(*network(0.5f, 0.9f, 0.5f), 1, 1000.0);
    EXPECT_GT(std::abs(micAtHighInst / micAtLowInst - 1.0), 0.01);
    double previous = 0.0;
    for (float tone : {0.0f, 0.5f, 0.8f, 1.0f})
    {
        auto n = network(tone, 0.5f, 0.5f);
        const double tilt = gain(*n, 0, 5000.0) / gain(*n, 0, 200.0);
        EXPECT_GT(tilt, previous) << tone;
        previous = tilt;
    }
}

// Both triode curves pass their known plate voltages and continue on their end slopes.
TEST(Calder57VardenInputStage, TriodeCurvesPassTheirRows)
{
    Calder57VardenInputStage stage;
    stage.prepare();
    const struct
    {
        float grid, first, second;
    } rows[] = {
        {-4.0f, 73.0714f, 76.3448f},  {-3.0f, 72.9846f, 76.2397f},  {-2.0f, 70.6189f, 73.4629f},
        {-1.0f, 49.4418f, 50.6547f},  {-0.2f, 11.5831f, 11.7648f},  {0.0f, 0.000320188f, -0.000327624f},
        {0.2f, -12.2178f, -12.3749f}, {1.0f, -65.5492f, -66.0665f}, {2.0f, -99.0815f, -130.489f},
        {3.0f, -104.553f, -150.928f}, {4.0f, -109.085f, -155.337f}};
    for (const auto& row : rows)
    {
        EXPECT_NEAR(stage.firstCurve(row.grid), row.first, 1e-3f + 1e-5f * std::abs(row.first)) << row.grid;
        EXPECT_NEAR(stage.secondCurve(row.grid), row.second, 1e-3f + 1e-5f * std::abs(row.second))
            << row.grid;
    }
    EXPECT_NEAR(stage.firstCurve(6.0f), -109.085f - 2.0f * 4.319191f, 1e-3f);
    EXPECT_NEAR(stage.secondCurve(-6.0f), 76.3448f + 2.0f * 0.011444092f, 1e-3f);
    EXPECT_NEAR((stage.firstCurve(0.004f) - stage.firstCurve(-0.004f)) / 0.008f, -59.6f, 1.5f);
    EXPECT_NEAR((stage.secondCurve(0.004f) - stage.secondCurve(-0.004f)) / 0.008f, -60.4f, 1.5f);
}

// Mode routes the guitar: the Instrument input alone is silenced by its volume at 0, the Microphone
// input alone by its own; bridged, either volume brings the signal back; a Mode outside 0..2 drives
// neither input.
TEST(Calder57CustomVardenKernel, ModeSelectsTheInputTheVolumesAct)
{
    const auto tone = EffectTest::sine(440.0f, 0.3f, int(fs / 2), fs);
    const auto level = [&](int mode, float inst, float mic)
    {
        auto k = kernel(mode, inst, mic);
        return amplitudeAt(run(*k, tone), 440.0f, fs, tone.size() / 2);
    };
    const struct
    {
        int mode;
        float inst, mic;
        bool heard;
    } cases[] = {{0, 0.0f, 1.0f, false}, {0, 0.5f, 0.0f, true}, {1, 1.0f, 0.0f, false}, {1, 0.0f, 0.5f, true},
                 {2, 0.5f, 0.0f, true},  {2, 0.0f, 0.5f, true}, {3, 0.5f, 0.5f, false}};
    const double heard = level(1, 0.5f, 0.5f);
    for (const auto& c : cases)
    {
        const double l = level(c.mode, c.inst, c.mic);
        if (c.heard)
            EXPECT_GT(l, 0.05 * heard) << c.mode << " " << c.inst << " " << c.mic;
        else
            EXPECT_LT(l, 1e-3 * heard) << c.mode << " " << c.inst << " " << c.mic;
    }
}

// At rest the power stage holds its listed operating point, balanced, with no diode conducting; the
// shared cathode holds the two tubes' current (44800 / 160 ohms per ampere); the output is small and
// carries the supply's ripple at 100 Hz (the push-pull pair cancels most of it).
TEST(Calder57VardenPowerStage, RestSettlesBalancedWithRipple)
{
    const double rest[] = {-48.80628, 221.7193, 50.01954, 25.6052, 270.4345, 323.824, 384.7252};
    auto stage = powerStage();
    const auto y = runStage(*stage, std::vector<float>(size_t(2 * fs), 0.0f));
    float peak = 0.0f;
    for (size_t t = y.size() / 2; t < y.size(); ++t)
        peak = std::max(peak, std::abs(y[t]));
    EXPECT_GT(peak, 0.001f);
    EXPECT_LT(peak, 0.15f);
    EXPECT_GT(amplitudeAt(y, 100.0f, fs, y.size() / 2), 0.1 * peak);
    const auto& circuit = stage->circuit();
    for (int r = 0; r < 7; ++r)
        EXPECT_NEAR(circuit.x[r], rest[r], 0.01 * std::abs(rest[r]) + 0.5) << r;
    for (int d : {0, 2, 4})
        EXPECT_EQ(circuit.i[d], 0.0) << d;
    EXPECT_NEAR(circuit.i[1], 0.04577, 0.0005);
    EXPECT_NEAR(circuit.i[1], circuit.i[3], 1e-4);
    EXPECT_NEAR(circuit.x[3], 44800.0 * (circuit.i[1] + circuit.i[3]) / 160.0, 0.3);
}

// The input is limited to +-70 V, and a full-scale square or a DC step far past it leaves every sample
// finite and the tubes' currents in their range.
TEST(Calder57VardenPowerStage, LimitedInputAndHardDriveStayFinite)
{
    auto limited = powerStage(), direct = powerStage();
    EXPECT_EQ(runStage(*limited, std::vector<float>(2000, 1000.0f)),
              runStage(*direct, std::vector<float>(2000, 70.0f)));
    for (const auto& x :
         {EffectTest::square(110.0f, 1e4f, int(fs), fs), std::vector<float>(size_t(fs), -1e4f)})
    {
        auto stage = powerStage();
        for (float v : runStage(*stage, x))
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_TRUE(stage->circuit().stateIsFinite());
    }
}
