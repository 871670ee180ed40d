// The circuit-filtered delay: its gains and clipper, the range of its delay, its repeats through the
// circuit filters, the dry floor and the mute after a time change.
#include "dsp/effects/delay/TyranReplicaKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr double circuitGain = 0.3548134;

// The DC gain of the three circuit filters, n0/d0 of each.
double circuitDcGain(bool brown)
{
    return brown ? 8935.104 / 103507.26 * (75802790.0 / 36289250.0) * (-2.7589844e9 / 2.0381158e9)
                 : 9236.139 / 105487.33 * (38101140.0 / 30076992.0) * (-7.620365e11 / 3.347301e11);
}
} // namespace

TEST(TyranReplicaKernel, LevelAndRepeatScales)
{
    TyranReplicaKernel kernel;
    kernel.setLevel(1.0f);
    EXPECT_NEAR(kernel.level, 3.1622777f, 1e-6f);
    kernel.setRepeat(1.0f);
    EXPECT_NEAR(kernel.repeatGain, 1.1220185f, 1e-6f);
}

// The negative side bends towards -0.8515 from -0.4898 down; the rest is the identity, also beyond 1.
TEST(TyranReplicaKernel, TheClipperBendsOnlyNegativePeaks)
{
    TyranReplicaKernel kernel;
    kernel.prepare();
    const float bent[] = {-0.85149f, -0.85087f, -0.8475f,  -0.84105f, -0.83222f, -0.82163f, -0.8097f,
                          -0.79675f, -0.78295f, -0.76854f, -0.75353f, -0.73804f, -0.72211f, -0.70582f,
                          -0.68922f, -0.67232f, -0.65512f, -0.63769f, -0.61998f, -0.60212f, -0.58404f,
                          -0.56576f, -0.54732f, -0.52868f, -0.50988f};
    for (int i = 0; i < 25; ++i)
        EXPECT_NEAR(kernel.clipCurve.lookup(-1.0f + float(i) * 2.0f / 98.0f), bent[i], 1e-5f) << i;
    for (const float x : {-0.4898f, -0.2f, 0.0f, 0.5f, 1.0f, 1.5f, 3.0f})
        EXPECT_NEAR(kernel.clipCurve.lookup(x), x, 1e-5f) << x;
    EXPECT_NEAR(kernel.clipCurve.lookup(-2.0f), -0.85149f, 1e-5f);
}

// int(d) within int(0.062 fs) .. int(1.092 fs), free or synced.
TEST(TyranReplicaKernel, TheDelayStaysWithinItsRange)
{
    struct Case
    {
        bool sync;
        float ms;
        int division, type;
        float bpm;
        double seconds;
    };
    for (const float rate : {44100.0f, 48000.0f, 96000.0f})
        for (const Case c : {Case{false, 62.0f, 0, 0, 120, 0.062}, Case{false, 10.0f, 0, 0, 120, 0.062},
                             Case{false, 500.0f, 0, 0, 120, 0.5}, Case{false, 1092.0f, 0, 0, 120, 1.092},
                             Case{false, 3000.0f, 0, 0, 120, 1.092}, Case{true, 0.0f, 2, 1, 120, 0.375},
                             Case{true, 0.0f, 0, 0, 300, 0.062}, Case{true, 0.0f, 5, 0, 60, 1.092},
                             Case{true, 0.0f, 5, 0, 1e-30f, 1.092}})
        {
            TyranReplicaKernel kernel;
            bringUp(kernel, rate);
            kernel.setTime(c.ms);
            kernel.setTempoSync(c.division, c.type, c.bpm);
            kernel.setBpmSync(c.sync ? 1.0f : 0.0f);
            EXPECT_EQ(kernel.delayLine.delay, int(float(c.seconds) * rate))
                << rate << " " << c.ms << " " << c.bpm;
        }
}

// An impulse repeats every delay; the first repeat is the impulse through the circuit filters (their DC
// gain, the circuit and echo gains) and each next one the last times minus the repeat gain, the circuit
// gain and the filters: in both circuit sets, free and synced.
TEST(TyranReplicaKernel, RepeatsAtItsTimeThroughTheCircuitFilters)
{
    struct Case
    {
        bool brown, sync;
        size_t delay;
    };
    for (const Case c :
         {Case{false, false, 4800}, Case{true, false, 4800}, Case{false, true, 6000}, Case{true, true, 6000}})
    {
        TyranReplicaKernel kernel;
        bringUp(kernel, fs);
        kernel.setLevel(1.0f / 3.1622777f);
        kernel.setEchoMix(1.0f);
        kernel.setRepeat(0.8f);
        kernel.setBrown(c.brown ? 1.0f : 0.0f);
        kernel.setTime(100.0f);
        kernel.setTempoSync(1, 0, 120.0f); // a sixteenth note, 125 ms
        kernel.setBpmSync(c.sync ? 1.0f : 0.0f);
        kernel.reset();
        const float a = 0.1f;
        const auto y = run(kernel, impulse(int(4 * c.delay), 0, a));
        const auto sums = repeatSums(y, c.delay, 3);
        const double dc = circuitDcGain(c.brown);
        EXPECT_NEAR(sums[0] / a, circuitGain * circuitGain * dc, 2e-4) << c.delay;
        const double ratio = -double(kernel.repeatGain) * circuitGain * dc;
        EXPECT_NEAR(sums[1] / sums[0], ratio, 2e-3) << c.delay;
        // The third repeat has passed the float shelves three times: its small DC sum is rounder.
        EXPECT_NEAR(sums[2] / sums[1], ratio, 0.1 * std::fabs(ratio)) << c.delay;
        // Between the dry impulse's ring and the first repeat nothing comes back.
        EXPECT_LT(peak(std::vector<float>(y.begin() + 200, y.begin() + long(c.delay))), 1e-6f) << c.delay;
    }
}

// "Echo" 1 leaves 10 % of the dry signal, 0 all of it and no echo; the dry path is the input's treble cut
// (DC passes) times the level.
TEST(TyranReplicaKernel, TheEchoCrossfadesDownToATenthOfTheDry)
{
    struct Case
    {
        float echoMix;
        double drySum;
        bool echoes;
    };
    for (const Case c : {Case{0.0f, 1.0, false}, Case{1.0f, 0.1, true}, Case{0.5f, 0.55, true}})
    {
        TyranReplicaKernel kernel;
        bringUp(kernel, fs);
        kernel.setLevel(1.0f / 3.1622777f);
        kernel.setRepeat(0.5f);
        kernel.setTime(100.0f);
        kernel.reset();
        kernel.setEchoMix(c.echoMix);
        const auto y = run(kernel, impulse(3 * 4800));
        const double dry = std::accumulate(y.begin(), y.begin() + 4800, 0.0);
        EXPECT_NEAR(dry, c.drySum, 1e-4) << c.echoMix;
        EXPECT_EQ(peak(y, 4800) > 1e-3f, c.echoes) << c.echoMix;
    }
}

// After any delay update (also one to the same time) the output is the dry part alone for exactly one
// delay, and the repeats then start afresh: none of those in flight survive.
TEST(TyranReplicaKernel, ATimeChangeMutesTheEchoForOneDelay)
{
    for (const float ms : {100.0f, 150.0f})
    {
        TyranReplicaKernel kernel;
        bringUp(kernel, fs);
        kernel.setEchoMix(1.0f);
        kernel.setRepeat(0.9f);
        kernel.setTime(100.0f);
        kernel.reset();
        run(kernel, impulse(int(0.25f * fs)));
        kernel.setTime(ms);
        const size_t delay = size_t(ms * 0.001f * fs);
        // Nothing in, nothing of the old repeats out.
        EXPECT_LT(peak(run(kernel, std::vector<float>(3 * delay, 0.0f))), 1e-6f) << ms;
        kernel.setTime(ms);
        const auto y = run(kernel, impulse(int(2 * delay)));
        EXPECT_LT(peak(std::vector<float>(y.begin() + 200, y.begin() + long(delay))), 1e-6f) << ms;
        EXPECT_GT(peak(y, delay), 1e-3f) << ms;
        EXPECT_EQ(kernel.muteCountdown, 0) << ms;
    }
}
