// The two-layer noise gate: its 1:2 expansion below the knee, its closing and opening filter, its
// release times and the filter knob's curve.
#include "dsp/effects/dynamics/StarGateKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

std::unique_ptr<StarGateKernel> gateAt(float threshold, float filterSetting = 1.0f, float releaseMode = 1.0f)
{
    auto kernel = std::make_unique<StarGateKernel>(StarGateKernel::Numbers{filterSetting, releaseMode});
    bringUp(*kernel, fs);
    kernel->setThreshold(threshold);
    return kernel;
}

// The gate filters' cut-off from their coefficients: b0 = c/(c + fs) with c = pi·fc.
double cutoffOf(const QN::ZRB::TK::FirstOrderSection& section)
{
    const double b0 = section.b[0];
    return b0 * fs / (1.0 - b0) / std::numbers::pi;
}
} // namespace

TEST(StarGateKernel, BelowTheKneeTheLevelFallsTwiceAsFastAndAboveItPasses)
{
    // Threshold 0.5 sets T = -17.5 dB, the knee at T² = -35 dB. A square wave keeps the followers on its
    // amplitude; its 300 Hz fundamental passes even the closed filters (15 kHz at filter setting 1).
    const double kneeDb = 2.0 * -17.5;
    for (const float inputDb : {-55.0f, -45.0f, -20.0f, -6.0f})
    {
        const auto kernel = gateAt(0.5f);
        const float amplitude = std::pow(10.0f, inputDb / 20.0f);
        const auto y = run(*kernel, square(300.0f, amplitude, 48000, fs));
        const double expectedDb = inputDb < kneeDb ? 2.0 * inputDb - kneeDb : inputDb;
        const double fundamental = 4.0 / std::numbers::pi * amplitude;
        EXPECT_NEAR(decibels(amplitudeAt(y, 300.0f, fs, 24000) / fundamental), expectedDb - inputDb, 0.2)
            << inputDb << " dB";
    }
}

TEST(StarGateKernel, SilenceClosesTheFilterAndALoudSignalOpensItFarAboveTheBand)
{
    struct Case
    {
        float filterSetting;
        double closedHz;
    };
    for (const Case c : {Case{0.0f, 444.0}, Case{1.0f, 15169.0}})
    {
        const auto kernel = gateAt(0.5f, c.filterSetting);
        const auto silent = run(*kernel, std::vector<float>(9600, 0.0f));
        EXPECT_EQ(peak(silent), 0.0f);
        EXPECT_NEAR(cutoffOf(kernel->gateFilter1), c.closedHz, 0.01 * c.closedHz) << c.filterSetting;
        const auto noise = burst(6000.0f, 0.8f, 9600, 9600, fs);
        run(*kernel, noise);
        EXPECT_GT(cutoffOf(kernel->gateFilter1), 20000.0) << c.filterSetting;
    }
}

TEST(StarGateKernel, TheCapacitorDischargesWith56MillisecondsAndTheGateClosesWithoutChatter)
{
    const auto kernel = gateAt(0.5f, 0.0f);
    run(*kernel, sine(8000.0f, 0.8f, 4800, fs));
    const float charged = kernel->gateCell.x[0];
    ASSERT_GT(charged, 1.0f);
    // After the tone, the capacitor only falls, by e over 1/17.857 s.
    std::vector<float> voltages;
    for (int block = 0; block < 42; ++block)
    {
        run(*kernel, std::vector<float>(64, 0.0f), 64);
        voltages.push_back(kernel->gateCell.x[0]);
    }
    for (size_t k = 1; k < voltages.size(); ++k)
        EXPECT_LE(voltages[k], voltages[k - 1]) << k;
    EXPECT_NEAR(voltages.back() / charged, std::exp(-42.0 * 64.0 / fs * 17.857143), 0.02);
}

TEST(StarGateKernel, TheReleaseModeSetsBothFollowersReleaseTimes)
{
    for (const auto& [mode, ms] : {std::pair{0.0f, 506.56873f}, std::pair{1.0f, 50.656876f}})
    {
        const auto kernel = gateAt(0.5f, 1.0f, mode);
        EXPECT_FLOAT_EQ(kernel->restoreDetector.releaseMs, ms);
        EXPECT_FLOAT_EQ(kernel->expanderDetector.releaseMs, ms);
        EXPECT_FLOAT_EQ(kernel->expanderDetector.releaseCoefficient,
                        QN::ZRB::TK::timeConstantCoefficient(ms, 2.0f * fs));
    }
}

TEST(StarGateKernel, TheFilterKnobFollowsItsFrequencyCurveOnTheLogScale)
{
    struct Case
    {
        float knob, hz, setting;
    };
    for (const Case c : {Case{0.0f, 40, 0}, Case{0.2397f, 400, 0.5f}, Case{0.5f, 892.45f, 0.6742f},
                         Case{0.7689f, 2000, 0.8495f}, Case{1.0f, 4000, 1}})
    {
        EXPECT_NEAR(StarGateKernel::filterKnobFrequency(c.knob), c.hz, 0.01f * c.hz) << c.knob;
        StarGateKernel kernel;
        kernel.setFilterKnob(c.knob);
        EXPECT_NEAR(kernel.filterSetting, c.setting, 1e-3f) << c.knob;
    }
}

TEST(StarGateKernel, TheRuntimeValueIsPositiveAndOneAfterAReset)
{
    const auto kernel = gateAt(0.5f);
    run(*kernel, sine(300.0f, 0.3f, 4800, fs));
    EXPECT_GT(kernel->runtimeValue(), 0.0f);
    kernel->reset();
    EXPECT_EQ(kernel->runtimeValue(), 1.0f);
}

TEST(StarGateKernel, BlockEdgesAndRunningInPlaceLeaveTheOutputAsOneLongBlockGivesIt)
{
    // A loud treble burst charges the capacitor through the diode and opens the filters; a quiet tone
    // below the knee follows while the gate closes, so that every stage moves across the block edges.
    auto x = burst(6000.0f, 0.8f, 4800, 19200, fs);
    const auto quiet = sine(300.0f, 0.003f, 19200, fs);
    for (size_t i = 4800; i < x.size(); ++i)
        x[i] += quiet[i];
    const auto reference = run(*gateAt(0.5f, 0.0f), x, 256);
    for (const int block : {1, 37, 64})
    {
        const auto kernel = gateAt(0.5f, 0.0f);
        const auto y = block == 37 ? runInPlace(*kernel, x, block) : run(*kernel, x, block);
        std::vector<float> difference(y.size());
        for (size_t i = 0; i < y.size(); ++i)
            difference[i] = y[i] - reference[i];
        // The sound bound: -60 dB of difference against the output.
        EXPECT_LT(decibels(rms(difference) / rms(reference)), -60.0) << block;
    }
}

TEST(StarGateKernel, AtEveryThresholdAndReleaseLongBlocksPlayAsSampleBySampleSteps)
{
    // A tone swelling from -70 dB across the knee to -3 dB and back, then a treble burst that charges the
    // capacitor through the diode: the expander's envelope rises, falls and crosses the threshold, and
    // the diode turns on and off. A block of one sample steps every stage one sample at a time.
    const int frames = 72000;
    std::vector<float> x(frames);
    for (int i = 0; i < frames; ++i)
    {
        const float place = float(i) / float(frames);
        const float db = -70.0f + 67.0f * std::sin(std::numbers::pi_v<float> * place);
        x[size_t(i)] =
            std::pow(10.0f, db / 20.0f) * std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * float(i) / fs);
    }
    const auto treble = burst(6000.0f, 0.8f, 4800, 9600, fs);
    x.insert(x.end(), treble.begin(), treble.end());
    struct Case
    {
        float threshold, releaseMode;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.0f, 1.0f}, Case{1.0f, 0.0f}, Case{1.0f, 1.0f}})
    {
        const auto stepped = run(*gateAt(c.threshold, 0.0f, c.releaseMode), x, 1);
        const auto y = run(*gateAt(c.threshold, 0.0f, c.releaseMode), x, 64);
        std::vector<float> difference(y.size());
        for (size_t i = 0; i < y.size(); ++i)
            difference[i] = y[i] - stepped[i];
        // The sound bound: -60 dB of difference against the output.
        EXPECT_LT(decibels(rms(difference) / rms(stepped)), -60.0) << c.threshold << " " << c.releaseMode;
    }
}
