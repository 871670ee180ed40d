// The compressor's static curve, its detector times and its channel layouts.
#include "dsp/effects/dynamics/CompressorKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

// Layout, rate and block size come first, then the reset, and the knobs last. The block size of
// 256 bounds what a test may hand to process at once.
void prepareCompressor(CompressorKernel& kernel, int inputs, int outputs, float sensitivity, float output)
{
    kernel.prepare(inputs, outputs);
    kernel.setSampleRate(fs);
    kernel.setMaxBlockSize(256);
    kernel.reset();
    kernel.setSensitivity(sensitivity);
    kernel.setOutput(output);
}

// Each call has a kernel of its own, so a run starts from rest and can serve as a reference.
std::vector<float> runMono(float sensitivity, float output, const std::vector<float>& x)
{
    CompressorKernel kernel;
    prepareCompressor(kernel, 1, 1, sensitivity, output);
    return runChannels(kernel, {x}, 1)[0];
}
} // namespace

TEST(CompressorKernel, TheStaticCurveIsLinearBelowTheThresholdAndFlatAboveIt)
{
    // The threshold lies at full scale after the boost: at -33·sensitivity dB of input.
    for (const float sensitivity : {0.0f, 0.4f, 1.0f})
        for (const float inputDb : {-50.0f, -40.0f, -20.0f, -6.0f})
        {
            const float output = 0.8f, boostDb = 33.0f * sensitivity;
            const float amplitude = std::pow(10.0f, inputDb / 20.0f);
            const auto y = runMono(sensitivity, output, square(500.0f, amplitude, 48000, fs));
            // The output knob counts squared: 0.8 gives 0.64, or -3.88 dB. At sensitivity 0.4 the
            // boost is 13.2 dB, so an input of -20 dB stays below full scale at -6.8 and leaves at
            // -10.68 dB, while -6 dB would reach +7.2, is held at 0 and leaves at -3.88 dB.
            const double expectedDb = std::min(inputDb + boostDb, 0.0f) + decibels(output * output);
            EXPECT_NEAR(decibels(peak(y, 24000)), expectedDb, 0.01)
                << sensitivity << ", " << inputDb << " dB";
        }
}

TEST(CompressorKernel, AttackAndReleaseTakeTheirSetTimes)
{
    // A step from 2 to 8 (both above full scale, so the gain is 1/envelope) and back.
    const size_t half = size_t(fs / 2);
    // The louder part lasts half a second against an attack of 3 ms. The quieter tail lasts 1.5 s,
    // more than three times the release of 450 ms, so both approaches have room to finish.
    std::vector<float> x(half, 2.0f);
    x.resize(2 * half, 8.0f);
    x.resize(5 * half, 2.0f);
    const auto y = runMono(0.0f, 1.0f, x);
    EXPECT_NEAR(approachSamples(heldEnvelope(x, y, half - 1, 2 * half), 8.0) / fs * 1000.0, 3.0, 0.6);
    EXPECT_NEAR(approachSamples(heldEnvelope(x, y, 2 * half - 1, x.size()), 2.0) / fs * 1000.0, 450.0, 90.0);
}

TEST(CompressorKernel, MonoFeedsBothOutputsAndLinkedStereoSharesOneGain)
{
    const auto loud = sine(500.0f, 0.5f, 9600, fs), silent = std::vector<float>(9600, 0.0f);
    CompressorKernel toBoth;
    prepareCompressor(toBoth, 1, 2, 0.5f, 1.0f);
    const auto both = runChannels(toBoth, {loud}, 2);
    EXPECT_EQ(both[0], both[1]);
    // The second output must not alter the sound: it is sample for sample what a kernel with one
    // output gives.
    EXPECT_EQ(both[0], runMono(0.5f, 1.0f, loud));

    // A signal on the left only is detected at half its level; the right, a quiet tone, gets the same gain.
    CompressorKernel linked;
    prepareCompressor(linked, 2, 2, 0.0f, 1.0f);
    const auto quiet = sine(700.0f, 0.01f, 9600, fs);
    const auto y = runChannels(linked, {sine(500.0f, 4.0f, 9600, fs), quiet}, 2);
    // The left tone of amplitude 4 is detected as 2, so the shared gain is 1/2 and the left peaks
    // at 2. The right tone at 0.01 is far below the threshold and with a gain of its own would
    // keep its level.
    EXPECT_NEAR(peak(y[0], 4800), 2.0, 0.05);
    EXPECT_NEAR(amplitudeAt(y[1], 700.0f, fs, 4800) / 0.01, 0.5, 0.02);
}

TEST(CompressorKernel, OtherChannelLayoutsWriteNothing)
{
    for (const auto& [inputs, outputs] : {std::pair{2, 1}, std::pair{0, 0}})
    {
        CompressorKernel kernel;
        prepareCompressor(kernel, inputs, outputs, 0.5f, 1.0f);
        // The outputs are filled with 7 beforehand, so that even written silence would show.
        std::vector<std::vector<float>> y(2, std::vector<float>(64, 7.0f));
        const auto x = sine(500.0f, 0.5f, 64, fs);
        const float* in[2] = {x.data(), x.data()};
        float* out[2] = {y[0].data(), y[1].data()};
        kernel.process(in, out, 64);
        EXPECT_EQ(y[0], std::vector<float>(64, 7.0f)) << inputs << " in, " << outputs << " out";
        EXPECT_EQ(y[1], std::vector<float>(64, 7.0f));
    }
}
