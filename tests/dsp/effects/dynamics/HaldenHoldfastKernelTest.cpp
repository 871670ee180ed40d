// The analytic-signal compressor: its 33-sample latency, its static curve, its detector times and the
// steadiness of its gain on a sine.
#include "dsp/effects/dynamics/HaldenHoldfastKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
// Feeds the kernel signals of known magnitude and compares what comes out with levels, times and
// gains worked out here. holdfastAt builds a fresh kernel for each case, makeupDb gives the gain
// expected on top of the threshold, and delayed lines an input up with the output. The curve and
// ripple checks read only the second half of a run, after the detector has settled.
constexpr float fs = 48000.0f;

std::unique_ptr<HaldenHoldfastKernel> holdfastAt(float compression, float output)
{
    auto kernel = std::make_unique<HaldenHoldfastKernel>();
    kernel->setCompression(compression);
    kernel->setOutput(output);
    bringUp(*kernel, fs);
    return kernel;
}

// An output of 0.5 cancels the constant 10 dB and leaves the part that grows with compression,
// about 9.2 dB at 0.4.
double makeupDb(double compression, double output)
{
    return 40.0 * std::pow(compression, 1.6) + 20.0 * output - 10.0;
}

// x delayed by the kernel's latency.
std::vector<float> delayed(const std::vector<float>& x)
{
    std::vector<float> d(x.size(), 0.0f);
    std::copy(x.begin(), x.end() - HaldenHoldfastKernel::latency, d.begin() + HaldenHoldfastKernel::latency);
    return d;
}
} // namespace

TEST(HaldenHoldfastKernel, AnImpulseComesOut33SamplesLaterScaledByTheGain)
{
    const auto kernel = holdfastAt(0.0f, 0.75f); // no compression, make-up +5 dB
    auto y = run(*kernel, impulse(128, 0, 0.5f));
    const float makeup = std::pow(10.0f, 5.0f / 20.0f);
    EXPECT_NEAR(y[33], 0.5f * makeup, 1e-5f);
    // Clearing the expected sample lets the peak check cover the other 127.
    y[33] = 0.0f;
    EXPECT_LT(peak(y), 1e-6f);
    EXPECT_EQ(kernel->runtimeValue(), 1.0f);
}

TEST(HaldenHoldfastKernel, TheStaticCurveHoldsTheMagnitudeAtTheThreshold)
{
    for (const float compression : {0.0f, 0.4f, 1.0f})
        for (const float inputDb : {-55.0f, -30.0f, -10.0f})
        {
            const auto kernel = holdfastAt(compression, 0.5f);
            const float amplitude = std::pow(10.0f, inputDb / 20.0f);
            const auto y = run(*kernel, alternating(std::vector<float>(24000, amplitude)));
            // At compression 1 the threshold is -50 dB and the make-up 40 dB, so -30 dB in gives
            // -10 dB, while -55 dB lies below the threshold and gives -15 dB.
            const double expectedDb =
                std::min(double(inputDb), -50.0 * compression) + makeupDb(compression, 0.5);
            EXPECT_NEAR(decibels(peak(y, 12000)), expectedDb, 0.01)
                << compression << ", " << inputDb << " dB";
        }
}

TEST(HaldenHoldfastKernel, AttackAndReleaseTakeTheirSetTimes)
{
    // Compression 0.4 holds the magnitude at -20 dB; steps between 0.2 and 0.8 of a tone whose magnitude is
    // its amplitude.
    const size_t half = size_t(fs / 2);
    std::vector<float> amplitudes(half, 0.2f);
    amplitudes.resize(2 * half, 0.8f);
    amplitudes.resize(3 * half, 0.2f);
    const auto x = alternating(amplitudes), in = delayed(x);
    const auto kernel = holdfastAt(0.4f, 0.5f);
    const auto y = run(*kernel, x);
    // The gain is T/envelope times the make-up M, so the envelope is T·M·in/y.
    const double held = 0.1 * std::pow(10.0, makeupDb(0.4, 0.5) / 20.0);
    // The steps come out at samples 24033 and 48033. Both amplitudes exceed the 0.1 threshold, so
    // the envelope can be recovered from the gain throughout.
    const size_t rise = half + HaldenHoldfastKernel::latency, fall = rise + half;
    EXPECT_NEAR(approachSamples(heldEnvelope(in, y, rise - 1, fall, held), 0.8) / fs * 1000.0, 0.5, 0.1);
    EXPECT_NEAR(approachSamples(heldEnvelope(in, y, fall - 1, x.size(), held), 0.2) / fs * 1000.0, 100.0,
                20.0);
}

TEST(HaldenHoldfastKernel, TheGainOfASteadySineShowsLittleRipple)
{
    const auto kernel = holdfastAt(1.0f, 0.0f);
    std::vector<float> gains;
    const auto x = sine(2000.0f, 0.5f, 24000, fs);
    // Reading every 16 samples visits three points of the sine's 24-sample period, so ripple
    // within a cycle shows up.
    for (size_t pos = 0; pos < x.size(); pos += 16)
    {
        float y[16];
        kernel->process(x.data() + pos, y, 16);
        if (pos >= 12000) gains.push_back(kernel->runtimeValue());
    }
    const auto [least, most] = std::minmax_element(gains.begin(), gains.end());
    EXPECT_LT(decibels(*most / *least), 0.5);
}
