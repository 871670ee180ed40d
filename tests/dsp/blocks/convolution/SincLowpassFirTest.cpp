/*
 * Checks a windowed-sinc low-pass by the taps that design writes, by the gain a sine keeps through
 * process, and by the tail that processSilence gives back. The filter objects are set up in one
 * order before any audio: init with tap count and cutoff, then the largest block, then the sample
 * rate.
 */
#include "dsp/blocks/convolution/SincLowpassFir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

using QN::ZRB::TK::SincLowpassFir;

namespace
{

TEST(SincLowpassFir, TapsAreAWindowedSincAroundTheMiddle)
{
    std::vector<float> taps(128);
    SincLowpassFir::design(taps.data(), 128, 20947.5f, 48000.0f);
    EXPECT_FLOAT_EQ(taps[64], 2.0f * 20947.5f / 48000.0f);
    EXPECT_EQ(taps[0], 0.0f); // the window's zero for an even length
    for (int k = 1; k < 64; ++k)
        EXPECT_NEAR(taps[64 - k], taps[64 + k], 1e-7f) << k;
    EXPECT_NEAR(std::accumulate(taps.begin(), taps.end(), 0.0), 1.0, 1e-3); // unit gain at DC
}

double gainAt(double frequency, float sampleRate)
{
    SincLowpassFir fir;
    fir.init(128, 0.475f * 44100.0f);
    fir.setMaxBlockSize(1024);
    fir.setSampleRate(sampleRate);
    std::vector<float> x(8192);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(
            std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate));
    // Filters in place, in eight blocks of exactly the declared maximum.
    for (std::size_t i = 0; i < x.size(); i += 1024)
        fir.process(x.data() + i, x.data() + i, 1024);
    // Skips the first half, so the onset, while the 128 taps are still filling, cannot raise the
    // peak.
    double peak = 0.0;
    for (std::size_t i = 4096; i < x.size(); ++i)
        peak = std::max(peak, static_cast<double>(std::abs(x[i])));
    return peak;
}

TEST(SincLowpassFir, PassesTheBandAndStopsAboveTheCutoff)
{
    EXPECT_NEAR(gainAt(1000.0, 48000.0f), 1.0, 0.01);
    EXPECT_LT(gainAt(23000.0, 48000.0f), 0.05);
}

TEST(SincLowpassFir, SilenceAfterASignalYieldsTheFilterTail)
{
    SincLowpassFir fir;
    fir.init(128, 10000.0f);
    fir.setMaxBlockSize(256);
    fir.setSampleRate(48000.0f);
    std::vector<float> taps(128);
    SincLowpassFir::design(taps.data(), 128, 10000.0f, 48000.0f);
    std::vector<float> buffer(256, 0.0f);
    buffer[0] = 1.0f;
    // The split at 100 falls inside the impulse response, so taps 100 to 127 can come only from
    // the input history that process leaves for processSilence.
    fir.process(buffer.data(), buffer.data(), 100);
    fir.processSilence(buffer.data() + 100, 156);
    for (int i = 0; i < 128; ++i)
        ASSERT_NEAR(buffer[static_cast<std::size_t>(i)], taps[static_cast<std::size_t>(i)], 1e-6f) << i;
    for (int i = 128; i < 256; ++i)
        ASSERT_NEAR(buffer[static_cast<std::size_t>(i)], 0.0f, 1e-6f) << i;
}

} // namespace
