// The acoustic compressor's static curve at three amounts, its detector times and its reported gain.
#include "dsp/effects/dynamics/AcousticCompressorKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr double thresholdDb = -30.0;

// The knobs are set after bringUp, on a kernel that already has its rate.
std::unique_ptr<AcousticCompressorKernel> compressorAt(float compression, float outputDb)
{
    auto kernel = std::make_unique<AcousticCompressorKernel>();
    bringUp(*kernel, fs);
    kernel->setCompression(compression);
    kernel->setOutput(outputDb);
    return kernel;
}
} // namespace

TEST(AcousticCompressorKernel, TheStaticCurveMovesTheGainByTheAmountTowardTheThreshold)
{
    for (const float amount : {0.0f, 0.5f, 1.0f})
        for (const float inputDb : {-40.0f, -20.0f, -6.0f})
        {
            const float outputDb = -4.0f;
            const auto kernel = compressorAt(amount, outputDb);
            const double amplitude = std::pow(10.0, inputDb / 20.0),
                         threshold = std::pow(10.0, thresholdDb / 20.0);
            // A square wave has a constant magnitude, so the detector settles without ripple and
            // the peak of the second half is the level itself.
            const auto y = run(*kernel, square(400.0f, float(amplitude), 24000, fs));
            // Above the threshold the gain is amount·T/level + 1 - amount, then the make-up.
            const double gain = amplitude > threshold ? amount * threshold / amplitude + 1.0 - amount : 1.0;
            // At amount 0.5 and -20 dB the gain is 0.5 · 0.0316 / 0.1 + 0.5 = 0.658, or -3.63 dB.
            // The make-up is 5.48 - 4 = 1.48 dB, so the output lies at -22.16 dB.
            const double makeupDb = 16.6 * std::pow(amount, 1.6) + outputDb;
            EXPECT_NEAR(decibels(peak(y, 12000)), inputDb + decibels(gain) + makeupDb, 0.01)
                << amount << ", " << inputDb << " dB";
        }
}

TEST(AcousticCompressorKernel, AttackAndReleaseTakeTheirSetTimes)
{
    // Compression 1 and Output -16.6 dB: a gain that holds the envelope at the threshold, no make-up.
    const size_t half = size_t(fs / 2);
    // Half a second at 0.1, half at 0.4 and a full second at 0.1 again. Both levels lie above the
    // threshold of 0.0316, so the envelope can be read back from the gain throughout, and the last
    // part lasts ten release times.
    std::vector<float> x(half, 0.1f);
    x.resize(2 * half, 0.4f);
    x.resize(4 * half, 0.1f);
    const auto kernel = compressorAt(1.0f, -16.6f);
    const auto y = run(*kernel, x);
    const double threshold = std::pow(10.0, thresholdDb / 20.0);
    // The window opens one sample before the step, so it begins with the settled old level.
    EXPECT_NEAR(approachSamples(heldEnvelope(x, y, half - 1, 2 * half, threshold), 0.4) / fs * 1000.0, 5.0,
                1.0);
    EXPECT_NEAR(approachSamples(heldEnvelope(x, y, 2 * half - 1, x.size(), threshold), 0.1) / fs * 1000.0,
                100.0, 20.0);
}

TEST(AcousticCompressorKernel, ItReportsTheCoresGainAndAResetForgetsTheLevel)
{
    const auto kernel = compressorAt(1.0f, 0.0f);
    const auto x = square(400.0f, 0.316f, 4800, fs);
    run(*kernel, x);
    // 0.316 is -10 dB, 20 dB above the threshold, which gives 0.1 at amount 1. The make-up of 16.6
    // dB is left out of the reported value; with it the value would be about 0.68.
    EXPECT_NEAR(kernel->runtimeValue(), 0.1f, 0.001f);
    kernel->reset();
    EXPECT_EQ(kernel->runtimeValue(), 1.0f);
    EXPECT_TRUE(resetForgetsWhatWasPlayed(
        [] { return compressorAt(1.0f, 0.0f); },
        [](AcousticCompressorKernel& k, const std::vector<float>& in) { return run(k, in); }, x));
}
