// The transistor-set phaser: its control voltage by pedal and LFO, its feedback and its notches.
#include "dsp/effects/modulation/FoxPhaserKernel.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

std::unique_ptr<FoxPhaserKernel> makeKernel(float mode, float pedal, float feedback = 0.5f)
{
    auto kernel = std::make_unique<FoxPhaserKernel>();
    prepareKernel(*kernel, fs);
    kernel->setFeedback(feedback);
    kernel->setMode(mode);
    kernel->setPedal(pedal);
    return kernel;
}

float lfoHz(const FoxPhaserKernel& kernel)
{
    return kernel.lfoAngleStep * 4.0f * fs / twoPi;
}
} // namespace

TEST(FoxPhaserKernel, ThePedalSetsTheControlVoltageAndTheTableItsResistance)
{
    auto kernel = makeKernel(0.0f, 0.0f);
    EXPECT_NEAR(kernel->controlOffset, 4.5206f, 1e-4f);
    kernel->setPedal(1.0f);
    EXPECT_NEAR(kernel->controlOffset, 4.7976f, 1e-4f);
    EXPECT_EQ(kernel->lfoAngleStep, 0.0f);
    // Above the last point the resistance stays at the last one's, below the first at the first one's.
    EXPECT_EQ(kernel->fetTable.lookup(kernel->controlOffset), 2740.0f);
    EXPECT_EQ(kernel->fetTable.lookup(4.4f), 71900.0f);
    EXPECT_NEAR(kernel->fetTable.lookup(4.6f), 19600.0f + (22600.0f - 19600.0f) * 4.0f / 9.0f, 1.0f);
}

TEST(FoxPhaserKernel, EachLfoModeSpansItsRatesAndDepthsAcrossThePedal)
{
    struct Case
    {
        int mode;
        float slowHz, fastHz, depthDown, depthUp;
    };
    for (const Case c : {Case{1, 0.25f, 0.75f, 0.7f, 0.5f}, Case{2, 0.75f, 3.0f, 1.5f, 0.765f},
                         Case{3, 1.5f, 5.0f, 1.19f, 0.675f}, Case{4, 2.5f, 8.0f, 0.85f, 0.6f}})
    {
        auto kernel = makeKernel(float(c.mode), 0.0f);
        EXPECT_NEAR(lfoHz(*kernel), c.slowHz, 1e-4f) << "mode " << c.mode;
        EXPECT_NEAR(kernel->controlDepth, -0.14492753f * c.depthDown, 1e-6f) << "mode " << c.mode;
        EXPECT_NEAR(kernel->controlOffset, 4.6368117f, 1e-6f);
        kernel->setPedal(1.0f);
        EXPECT_NEAR(lfoHz(*kernel), c.fastHz, 1e-4f) << "mode " << c.mode;
        EXPECT_NEAR(kernel->controlDepth, -0.14492753f * c.depthUp, 1e-6f) << "mode " << c.mode;
    }
}

TEST(FoxPhaserKernel, ThePedalMovesTheLfoWithoutRestartingItAndManualStopsIt)
{
    auto kernel = makeKernel(1.0f, 0.0f);
    run(*kernel, std::vector<float>(4800, 0.1f));
    const float angle = kernel->lfoAngle;
    EXPECT_NEAR(angle, 4.0f * 4800.0f * twoPi * 0.25f / (4.0f * fs), 1e-3f);
    kernel->setPedal(0.6f);
    EXPECT_EQ(kernel->lfoAngle, angle);
    kernel->setMode(0.0f);
    EXPECT_EQ(kernel->lfoAngle, 0.0f);
    kernel->setMode(7.0f); // no such mode: nothing changes
    EXPECT_EQ(kernel->lfoAngleStep, 0.0f);
}

TEST(FoxPhaserKernel, FeedbackReturnsATenthToNearlyHalfOfTheOutput)
{
    // Before its knob arrives the feedback is the default's, and the kernel plays.
    FoxPhaserKernel fresh;
    prepareKernel(fresh, fs);
    EXPECT_NEAR(100000.0f / fresh.feedbackResistance, 100000.0f / 610000.0f, 1e-6f);
    for (const float v : run(fresh, sine(300.0f, 0.5f, 512, fs)))
        ASSERT_TRUE(std::isfinite(v));
    auto kernel = makeKernel(0.0f, 0.0f);
    for (const auto& [x, returned] : {std::pair{0.0f, 0.099f}, std::pair{1.0f, 0.476f}})
    {
        kernel->setFeedback(x);
        EXPECT_NEAR(100000.0f / kernel->feedbackResistance, returned, 1e-3f) << x;
    }
}

TEST(FoxPhaserKernel, ByThePedalItNotchesWhereTheSixStagesTurnAnOddNumberOfHalfWaysRound)
{
    // Pedal 0: 4.5206 V reads between the first two points; twelve sections' worth of turn (six
    // inverting all-passes) cancel the direct path at tan(5 pi/12) / (2 pi R C) and add to it at
    // tan(pi/3) / (2 pi R C). Feedback leaves the notches where they are.
    const float r = 71900.0f - (4.5206f - 4.516f) / (4.531f - 4.516f) * (71900.0f - 60800.0f);
    const double tau = double(r) * 1e-8;
    const auto hzAt = [&](double turn) { return float(std::tan(turn) / (2.0 * std::numbers::pi * tau)); };
    for (const float feedback : {0.0f, 1.0f})
    {
        auto kernel = makeKernel(0.0f, 0.0f, feedback);
        const auto level = [&](float hz)
        {
            kernel->reset();
            return amplitudeAt(run(*kernel, sine(hz, 0.3f, 9600, fs)), hz, fs, 2400);
        };
        const double open = level(hzAt(std::numbers::pi / 3.0));
        EXPECT_GT(open, 0.15) << "feedback " << feedback;
        EXPECT_LT(level(hzAt(5.0 * std::numbers::pi / 12.0)), 0.03 * open) << "feedback " << feedback;
    }
}

// With the LFO still, the circuit runs as one matrix step; it plays as the circuit stepped in its own
// order: a difference 60 dB under the signal and no third-octave band moved by 0.1 dB, over the phrase
// and level sweep, at both pedal ends, no feedback and the most, and the pedal moved halfway through.
TEST(FoxPhaserKernel, StillItPlaysAsTheCircuitSteppedInItsOwnOrder)
{
    struct Case
    {
        float pedal, feedback, movedPedal;
    };
    for (const float rate : {44100.0f, 96000.0f})
    {
        const std::vector<float> x = SoundComparison::phraseAndSweep(rate, 1.0f);
        for (const Case c : {Case{0.0f, 0.5f, 0.0f}, Case{1.0f, 1.0f, 1.0f}, Case{0.3f, 0.0f, 0.8f},
                             Case{0.5f, 1.0f, 0.1f}})
        {
            const auto render = [&](bool byCircuit)
            {
                FoxPhaserKernel kernel;
                prepareKernel(kernel, rate, 64);
                kernel.stepByCircuit = byCircuit;
                kernel.setFeedback(c.feedback);
                kernel.setMode(0.0f);
                kernel.setPedal(c.pedal);
                std::vector<float> y(x.size());
                for (size_t start = 0; start < x.size(); start += 64)
                {
                    if (start >= x.size() / 2) kernel.setPedal(c.movedPedal);
                    const int n = int(std::min<size_t>(64, x.size() - start));
                    kernel.process(x.data() + start, y.data() + start, n);
                }
                return y;
            };
            const SoundComparison::Comparison result = SoundComparison::compare(render(true), render(false), rate);
            EXPECT_LT(result.differenceDb, -60.0) << "rate " << rate << " pedal " << c.pedal;
            EXPECT_LT(result.worstBandDb, 0.1) << "rate " << rate << " pedal " << c.pedal;
        }
    }
}
