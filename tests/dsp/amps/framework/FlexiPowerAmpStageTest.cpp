/*
 * Plays test signals through the amplifier models' power stages and checks level, supply voltage
 * and repeatability. The stage tests set up each amplifier with start and play it with run, which
 * keeps the amplifier's state from one call to the next, so the order of the runs within a test
 * matters. Where two runs must match, most checks ask for equal floats and the block size check
 * allows a small tolerance. The last test leaves the amplifiers aside and checks the supply
 * filter's port read-out against its own matrices.
 */
#include "dsp/amps/framework/FlexiPowerAmpStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
// Both the largest block announced to a stage and the default block size of run; sizes passed to
// run must not exceed it.
constexpr int block = 256;

// The order gives the member number printed by the reset test: member 2 is the HaldenTripleXenode.
std::vector<std::unique_ptr<FlexiAmpVN3::PowerAmp>> allMembers()
{
    std::vector<std::unique_ptr<FlexiAmpVN3::PowerAmp>> amps;
    amps.push_back(std::make_unique<MarlowJCM800::PowerAmp>());
    amps.push_back(std::make_unique<MarlowJCM900::PowerAmp>());
    amps.push_back(std::make_unique<HaldenTripleXenode::PowerAmp>());
    amps.push_back(std::make_unique<CordaAC30::PowerAmp>());
    amps.push_back(std::make_unique<PelhamZMT5150::PowerAmp>());
    amps.push_back(std::make_unique<CalderCorvane50W::PowerAmp>());
    amps.push_back(std::make_unique<CalderStelvar::PowerAmp>());
    return amps;
}

// The reset comes last, so that playing starts from a state that belongs to the settings made
// before it.
void start(FlexiAmpVN3::PowerAmp& amp, bool oversampling = false)
{
    amp.prepare();
    amp.setSampleRate(fs);
    amp.setMaxBlockSize(block);
    amp.setOversampling(oversampling);
    amp.reset();
}

std::vector<float> sine(int n, float hz, float amplitude)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / fs);
    return x;
}

// Runs x through the stage in blocks of the given sizes, cycling.
std::vector<float> run(FlexiAmpVN3::PowerAmp& amp, std::vector<float> x, std::vector<int> sizes = {block})
{
    size_t pos = 0, which = 0;
    while (pos < x.size())
    {
        // The last block is cut to what is left: sizes 1, 2, 3, 5, 64, 7 add up to 82, so 2048
        // samples take 24 cycles and 80 samples more, and the final 7 becomes 5. The sizes must be
        // positive for the loop to advance.
        const int n = int(std::min<size_t>(size_t(sizes[which++ % sizes.size()]), x.size() - pos));
        amp.process(x.data() + pos, n);
        pos += size_t(n);
    }
    return x;
}
} // namespace

TEST(FlexiPowerAmpStage, EveryMemberPlaysBoundedAndFiniteWithAndWithoutOversampling)
{
    for (bool os : {false, true})
        for (auto& amp : allMembers())
        {
            start(*amp, os);
            const auto y = run(*amp, sine(int(fs), 220.0f, 1.0f));
            float peak = 0.0f;
            for (float v : y)
            {
                // Checked sample by sample because std::max(peak, NaN) returns peak, which would
                // hide a NaN from the bounds below.
                ASSERT_TRUE(std::isfinite(v));
                peak = std::max(peak, std::fabs(v));
            }
            // Fails a silent stage, which would pass the other two checks.
            EXPECT_GT(peak, 0.05f);
            EXPECT_LT(peak, 4.0f);
        }
}

TEST(FlexiPowerAmpStage, SupplyRestsAtItsInitialStateAndSagsUnderDrive)
{
    for (auto& amp : allMembers())
    {
        auto& stage = *amp;
        start(stage);
        // Members that are not built on the three-state stage have no node voltage to read here
        // and are skipped.
        auto* probe = dynamic_cast<FlexiPowerAmpStage<3>*>(&stage);
        if (!probe)
            continue;
        // Read before any sample is played, so this is the state the reset loads. The runs below
        // then continue from one another: silence, drive, silence, with no reset between.
        const float rest = probe->tableNodeVoltage(0);
        run(stage, std::vector<float>(size_t(fs / 2), 0.0f));
        const float idle = probe->tableNodeVoltage(0);
        EXPECT_NEAR(idle, rest, 0.05f * rest) << "drifts at rest";
        stage.setVolume(1.0f);
        run(stage, sine(int(fs / 2), 110.0f, 4.0f));
        const float driven = probe->tableNodeVoltage(0);
        EXPECT_LT(driven, idle) << "no sag under drive";
        run(stage, std::vector<float>(size_t(fs * 2), 0.0f));
        // Recovery is measured against the settled idle voltage, not the loaded one, which may
        // differ from it by up to 5 %.
        EXPECT_NEAR(probe->tableNodeVoltage(0), idle, 0.02f * idle) << "does not recover";
    }
}

TEST(FlexiPowerAmpStage, WithoutTheCircuitItIsAWaveshaperAndTheJcm900IgnoresTheFlag)
{
    MarlowJCM800::PowerAmp a, b;
    start(a);
    start(b);
    b.setFullCircuitModel(false);
    const auto x = sine(4096, 330.0f, 0.8f);
    const auto withCircuit = run(a, x);
    const auto shaper = run(b, x);
    float difference = 0.0f;
    for (size_t i = 0; i < x.size(); ++i)
        difference = std::max(difference, std::fabs(withCircuit[i] - shaper[i]));
    EXPECT_GT(difference, 0.0f);
    // Memoryless but for the output filter: the same block twice after a reset gives the same output.
    b.reset();
    // Needs the reset to clear the output filter and to leave the circuit model switched off.
    EXPECT_EQ(run(b, x), shaper);

    MarlowJCM900::PowerAmp c, d;
    start(c);
    start(d);
    d.setFullCircuitModel(false);
    // c keeps the flag's default and d has it off, so equal output shows that the flag has no
    // effect.
    EXPECT_EQ(run(c, x), run(d, x));
}

TEST(FlexiPowerAmpStage, OddBlockSizesGiveTheSameOutputAsWholeBlocks)
{
    for (bool os : {false, true})
    {
        MarlowJCM800::PowerAmp whole, pieces;
        start(whole, os);
        start(pieces, os);
        const auto x = sine(2048, 440.0f, 1.5f);
        const auto a = run(whole, x);
        // The pieces straddle the 256-sample boundaries of the whole run, so state that was
        // updated per block instead of per sample would show as a difference.
        const auto b = run(pieces, x, {1, 2, 3, 5, 64, 7});
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(a[i], b[i], 1e-5f) << "sample " << i << " oversampling " << os;
    }
}

// A reset after hard drive leaves nothing of it: not the supply's sag, nor the node voltages the tubes
// read a step late.
TEST(FlexiPowerAmpStage, ResetAfterDrivePlaysAsAFreshStage)
{
    for (bool os : {false, true})
    {
        auto driven = allMembers(), fresh = allMembers();
        for (size_t m = 0; m < driven.size(); ++m)
        {
            start(*driven[m], os);
            start(*fresh[m], os);
            run(*driven[m], sine(4096, 110.0f, 3.0f));
            driven[m]->reset();
            // Much quieter than the drive before it, so that sag left over from the drive would
            // stand out.
            const auto x = sine(1024, 440.0f, 0.5f);
            EXPECT_EQ(run(*driven[m], x), run(*fresh[m], x)) << "member " << m << " oversampling " << os;
        }
    }
}

TEST(FlexiPowerAmpStage, PrepareAfterReleaseGivesTheSameOutput)
{
    MarlowJCM800::PowerAmp amp;
    start(amp, true);
    const auto x = sine(2048, 440.0f, 1.5f);
    const auto first = run(amp, x);
    amp.release();
    // Goes through the whole setup again, since release comes between the two runs.
    start(amp, true);
    EXPECT_EQ(run(amp, x), first);
}

TEST(SupplyPortStateSpaceFilter, PortReadOutIsThePortVoltageOfAStep)
{
    StateSpaceFilter3f f;
    f.allocate();
    f.clearContinuous();
    f.A = {{{-900.0f, 300.0f, 0.0f, 0.0f}, {200.0f, -700.0f, 100.0f, 0.0f}, {0.0f, 400.0f, -1500.0f, 0.0f}}};
    f.B = {{{50.0f, -20.0f, 0.0f, 0.0f}, {0.0f, 30.0f, 10.0f, 0.0f}, {5.0f, 0.0f, -40.0f, 0.0f}}};
    f.P = {1000.0f, -250.0f, 600.0f, 0.0f};
    f.Cp = {-1.0f, 0.5f, 2.0f, 0.0f};
    f.K0 = 3.0f;
    // An assertion, because the matrices compared below are only meaningful if the discretisation
    // succeeded.
    ASSERT_TRUE(f.discretize(96000.0f));
    EXPECT_NEAR(f.K - f.K0, f.portW, 1e-6f * f.K); // K - K0 itself is only good to the rounding of K
    // Cp·(Ad x + Bd u + W i) for a few states, inputs and port currents.
    const float cases[][7] = {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                              {0.3f, -2.0f, 5.0f, 400.0f, -0.02f, 0.01f, 0.004f},
                              {-7.0f, 1.5f, 0.2f, 0.0f, 1.0f, 0.0f, -1.0f}};
    for (const auto& c : cases)
    {
        // Each case holds three states, three inputs and the port current. In the first only x0 is
        // 1, so expected is Cp times the first column of Ad and the read-out is portAd[0] alone.
        double expected = 0.0, readOut = f.portW * c[6];
        for (int r = 0; r < 3; ++r)
        {
            double t = f.W[size_t(r)] * c[6];
            for (int j = 0; j < 3; ++j)
                t += f.Ad[size_t(r)][size_t(j)] * c[j] + f.Bd[size_t(r)][size_t(j)] * c[3 + j];
            expected += f.Cp[size_t(r)] * t;
            readOut += f.portAd[size_t(r)] * c[r] + f.portBd[size_t(r)] * c[3 + r];
        }
        // The tolerance is absolute near zero and relative for large values: 1e-5 at 0, 1e-3 at
        // 99.
        EXPECT_NEAR(expected, readOut, 1e-5 * (1.0 + std::fabs(expected))) << c[0];
    }
}
