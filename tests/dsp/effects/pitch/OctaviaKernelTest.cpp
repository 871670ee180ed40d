// The octave-up fuzz rectifies the driven input, removes its DC and clips it asymmetrically.
#include "dsp/effects/pitch/OctaviaKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
}

TEST(OctaviaKernel, DriveAndVolumeFollowTheirDecibelLaws)
{
    using QN::ZRB::TK::dbToGain;
    EXPECT_FLOAT_EQ(OctaviaKernel::minimumDrive, dbToGain(9.0f));
    EXPECT_FLOAT_EQ(OctaviaKernel::maximumDrive, dbToGain(21.0f));
    EXPECT_FLOAT_EQ(OctaviaKernel::outputScale, dbToGain(23.0f));
    OctaviaKernel kernel;
    EXPECT_FLOAT_EQ(kernel.driveGain, 2.818383f);
    kernel.setDrive(1.0f);
    // Full drive gives about 16.6 dB, not maximumDrive, which is about 11.22 as a gain.
    EXPECT_NEAR(kernel.driveGain, 6.799454f, 1e-5f);
    kernel.setVolume(0.5f);
    // The volume acts as its cube: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(kernel.level, 0.125f * OctaviaKernel::outputScale);
}

TEST(OctaviaKernel, RectifyingDoublesTheFundamentalWithinTheAsymmetricClip)
{
    OctaviaKernel kernel;
    bringUp(kernel, fs);
    kernel.setDrive(0.85f);
    kernel.setVolume(0.34f);
    const auto y = run(kernel, sine(220.0f, 0.3f, int(fs / 2), fs));
    const size_t settled = y.size() / 2;
    // Full-wave rectifying turns both half-waves of the 220 Hz sine the same way, so the pattern
    // repeats at 440 Hz. Only the second half is measured, after the start has died away.
    EXPECT_GT(amplitudeAt(y, 440.0f, fs, settled), 3.0 * amplitudeAt(y, 220.0f, fs, settled));
    const auto [low, high] = std::minmax_element(y.begin(), y.end());
    // The clip is lopsided: the positive side may reach a twentieth of the level, the negative
    // side all of it. The whole output is checked, start included.
    EXPECT_LE(*high, 0.05f * kernel.level);
    EXPECT_GE(*low, -kernel.level);
}

TEST(OctaviaKernel, SilenceSettlesToSilenceAndVolumeZeroMutes)
{
    OctaviaKernel kernel;
    bringUp(kernel, fs);
    kernel.setVolume(1.0f);
    const auto y = run(kernel, std::vector<float>(size_t(fs), 0.0f));
    EXPECT_LT(std::fabs(y.back()), 1e-4f); // the float rounding floor of the high-pass
    // There is no reset here, so the exact zero below also shows that muting acts from the first
    // sample.
    kernel.setVolume(0.0f);
    EXPECT_EQ(peak(run(kernel, sine(220.0f, 0.5f, 4800, fs))), 0.0f);
}
