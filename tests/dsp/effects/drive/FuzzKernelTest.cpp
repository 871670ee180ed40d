// The fuzz kernel's mechanics: its curve's life cycle, the bias and the DC blocker.
#include "dsp/effects/drive/FuzzKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
// Five values evenly spaced over -1 to 1, read with linear interpolation: 0.25 lies midway between
// 0 at 0 and 0.7 at 0.5, giving 0.35. The halves differ, -0.6 against 0.7.
constexpr float softCurve[] = {-0.8f, -0.6f, 0.0f, 0.7f, 0.9f};
constexpr FuzzKernel::Numbers biased{.input = FuzzKernel::InputFilter::biquadHighShelf,
                                     .inputHz = 2500,
                                     .inputDb = -6,
                                     .inputSlope = 0.5f,
                                     .driveDb = 20,
                                     .bias = 0.3f,
                                     .curve = softCurve,
                                     .dcBlockHz = 20};

std::unique_ptr<FuzzKernel> makeKernel(const FuzzKernel::Numbers& numbers = biased)
{
    auto kernel = std::make_unique<FuzzKernel>(numbers);
    bringUp(*kernel, fs);
    kernel->setDrive(0.5f);
    kernel->setVolume(1.0f);
    return kernel;
}
} // namespace

TEST(FuzzKernel, EngagedInSilenceItStaysSilentDespiteTheBias)
{
    auto kernel = makeKernel();
    // At 0.3, the bias value, the curve alone reads 0.42. Zero is demanded from the first sample,
    // so not even a decaying offset may appear when the kernel starts.
    const auto y = run(*kernel, std::vector<float>(4800, 0.0f));
    for (float v : y)
        ASSERT_EQ(v, 0.0f);
    // A tone played and then stopped dies away to silence too.
    run(*kernel, sine(200.0f, 0.5f, 4800, fs));
    // One second gives a 20 Hz filter about 126 time constants to decay in.
    const auto tail = run(*kernel, std::vector<float>(48000, 0.0f));
    EXPECT_LT(std::fabs(tail.back()), 1e-20f);
}

TEST(FuzzKernel, TheCurveLivesFromPrepareToRelease)
{
    auto kernel = makeKernel();
    const auto x = sine(200.0f, 0.5f, 512, fs);
    const auto first = run(*kernel, x);
    kernel->release();
    EXPECT_FALSE(kernel->prepared);
    EXPECT_FALSE(kernel->curve.built);
    kernel->release(); // a second release is harmless
    // Only prepare and reset follow the release; equal output shows that sample rate, drive and
    // volume outlast it.
    kernel->prepare();
    kernel->reset();
    EXPECT_EQ(run(*kernel, x), first);
}

TEST(FuzzKernel, InPlaceEqualsApartAndAnEmptyBlockChangesNothing)
{
    const auto x = sine(300.0f, 0.4f, 512, fs);
    auto apart = makeKernel();
    const auto expected = run(*apart, x, 512);
    auto inPlace = makeKernel();
    auto buffer = x;
    // The empty block comes first, so any state it disturbed would show in the 512 samples after
    // it.
    inPlace->process(buffer.data(), buffer.data(), 0);
    inPlace->process(buffer.data(), buffer.data(), 512);
    EXPECT_EQ(buffer, expected);
}

TEST(FuzzKernel, VolumeIsHalfItsKnob)
{
    for (const float knob : {1.0f, 0.4f, 0.0f})
    {
        // These numbers name no DC blocker, which would remove the constant input, and no bias.
        auto kernel = makeKernel({.driveDb = 0, .curve = softCurve});
        kernel->setDrive(0.0f);
        kernel->setVolume(knob);
        // A constant 0.25 settles on the curve's value there, 0.35, times the volume.
        const auto y = run(*kernel, std::vector<float>(4800, 0.25f));
        // Knob 0.4 gives 0.35 * 0.5 * 0.4 = 0.07.
        EXPECT_NEAR(y.back(), 0.35f * 0.5f * knob, 1e-6f) << knob;
    }
}
