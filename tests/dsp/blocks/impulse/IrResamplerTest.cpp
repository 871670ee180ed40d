/*
 * Converts impulse responses between sample rates and checks length, gain, position and exactness
 * of the result. Most tests go through one helper that sets up a resampler for the source length
 * and the two rates, then processes the whole response in a single call. The equal-rate and
 * in-place tests drive the resampler directly, because they look at its pass-through state or
 * share one buffer between source and destination.
 */
#include "dsp/blocks/impulse/IrResampler.h"

#include "tests/dsp/blocks/convolution/ReferenceConvolution.h"

#include <gtest/gtest.h>

#include <numeric>

using QN::ZRB::TK::IrResampler;

namespace
{

std::vector<float> convert(const std::vector<float>& source, float fromRate, float toRate,
                           int destinationLength)
{
    IrResampler resampler;
    resampler.init(static_cast<int>(source.size()), IrResampler::factoryTaps,
                   IrResampler::factoryZeroCrossings, fromRate, toRate);
    // The -1 filler makes a destination sample that the resampler never wrote differ from one it
    // set to zero.
    std::vector<float> destination(static_cast<std::size_t>(destinationLength), -1.0f);
    resampler.process(source.data(), static_cast<int>(source.size()), destination.data(), destinationLength);
    return destination;
}

TEST(IrResampler, EqualRatesCopyTheResponse)
{
    const auto h = ConvolutionTesting::noise(1000, 1);
    IrResampler resampler;
    // Equal rates must bypass the filter, since the comparison below is exact and not within a
    // tolerance.
    resampler.init(1000, 128, 16, 48000.0f, 48000.0f);
    EXPECT_TRUE(resampler.isPassThrough());
    std::vector<float> out(1000);
    resampler.process(h.data(), 1000, out.data(), 1000);
    EXPECT_EQ(out, h);
}

TEST(IrResampler, DownsamplingFillsTheConvertedCountAndZeroesTheRest)
{
    const auto h = ConvolutionTesting::decayingResponse(48000, 2);
    // One second at 48000 Hz becomes 44100 samples, a multiple of four, so the last sample is a
    // converted one.
    const auto full = convert(h, 48000.0f, 44100.0f, 44100);
    EXPECT_NE(full[44099], 0.0f); // nothing zero-filled

    const auto half = convert(ConvolutionTesting::decayingResponse(1001, 3), 44100.0f, 22050.0f, 800);
    // round(1001 / 2) = 501 samples, 500 in whole fours; the rest of the destination is silent.
    EXPECT_NE(half[499], 0.0f);
    // Samples 500 to 799 were -1 before the call, so zeros here prove that the resampler clears
    // the tail itself.
    for (std::size_t i = 500; i < half.size(); ++i)
        ASSERT_EQ(half[i], 0.0f) << i;
}

TEST(IrResampler, DownsampledImpulseStaysAtTheStartWithItsGain)
{
    std::vector<float> impulse(4800, 0.0f);
    impulse[0] = 1.0f;
    const auto y = convert(impulse, 48000.0f, 44100.0f, 4410);
    const auto peak =
        std::max_element(y.begin(), y.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_EQ(peak - y.begin(), 0);
    // The response's DC gain (its sum) survives the conversion, but for the half of the centred low-pass
    // kernels that falls before the start.
    EXPECT_NEAR(std::accumulate(y.begin(), y.end(), 0.0), 1.0, 0.05);
}

TEST(IrResampler, UpsamplingInPlaceMatchesTwoBuffers)
{
    const auto h = ConvolutionTesting::decayingResponse(441, 4);
    const auto expected = convert(h, 44100.0f, 48000.0f, 480);
    // The shared buffer has the size of the longer result: 441 * 48000 / 44100 = 480. The source
    // occupies its first 441 samples, which the output overwrites, so processing must not destroy
    // input it has yet to read.
    std::vector<float> buffer(480, 0.0f);
    std::copy(h.begin(), h.end(), buffer.begin());
    IrResampler resampler;
    // The result is compared exactly with that of convert, so 128 and 16 have to act like the
    // factory settings used there.
    resampler.init(441, 128, 16, 44100.0f, 48000.0f);
    resampler.process(buffer.data(), 441, buffer.data(), 480);
    EXPECT_EQ(buffer, expected);
}

} // namespace
