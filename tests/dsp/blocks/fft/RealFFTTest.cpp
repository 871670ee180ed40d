/*
 * Checks the in-place real FFT against spectra known in advance, against a DFT summed directly in
 * double, and by a round trip, for each size listed at the end. The spectrum of n reals is packed
 * into n floats: DC in slot 0, Nyquist in slot 1, and bin k in slots 2k and 2k + 1.
 */
#include "dsp/blocks/fft/RealFFT.h"

#include "tests/dsp/blocks/convolution/ReferenceConvolution.h"

#include <gtest/gtest.h>

using QN::ZRB::TK::AlignedBuffer;
using QN::ZRB::TK::RealFFT;

namespace
{

class RealFFTSizes : public testing::TestWithParam<int>
{
};

TEST_P(RealFFTSizes, ImpulseAndConstantGiveTheirPlainSpectra)
{
    const int n = GetParam();
    RealFFT fft(n);
    AlignedBuffer buffer(n + 2);
    buffer[0] = 1.0f;
    fft.forward(buffer.data());
    // An impulse at time 0 gives 1 + 0i in every bin, so slots 0 and 1 and all even slots hold 1,
    // and the remaining odd slots hold 0.
    for (int i = 0; i < n; ++i)
        EXPECT_FLOAT_EQ(buffer[i], i < 2 || i % 2 == 0 ? 1.0f : 0.0f) << i;

    for (int i = 0; i < n; ++i)
        buffer[i] = 1.0f;
    fft.forward(buffer.data());
    EXPECT_FLOAT_EQ(buffer[0], static_cast<float>(n));
    for (int i = 1; i < n; ++i)
        EXPECT_NEAR(buffer[i], 0.0f, 1e-6f * static_cast<float>(n)) << i;
}

TEST_P(RealFFTSizes, ForwardMatchesTheDftAndInverseRestoresTheInput)
{
    const int n = GetParam();
    RealFFT fft(n);
    const auto x = ConvolutionTesting::noise(static_cast<std::size_t>(n), 7);
    // One aligned buffer and one that is not, each with slack that must survive.
    AlignedBuffer aligned(n + 2);
    // Of the three extra floats, one allows the shift that breaks the alignment and two hold the
    // markers behind the n values.
    std::vector<float> unaligned(static_cast<std::size_t>(n) + 3);
    for (float* buffer : {aligned.data(), unaligned.data() + 1})
    {
        std::copy(x.begin(), x.end(), buffer);
        buffer[n] = 11.0f;
        buffer[n + 1] = 12.0f;
        fft.forward(buffer);
        for (int k : {0, 1, n / 4, n / 2 - 1})
        {
            std::complex<double> sum;
            for (int t = 0; t < n; ++t)
                sum += static_cast<double>(x[static_cast<std::size_t>(t)]) *
                       std::polar(1.0, -2.0 * std::numbers::pi * k * t / n);
            if (k == 0)
                EXPECT_NEAR(buffer[0], sum.real(), 1e-4);
            else
            {
                EXPECT_NEAR(buffer[2 * k], sum.real(), 1e-4) << k;
                EXPECT_NEAR(buffer[2 * k + 1], sum.imag(), 1e-4) << k;
            }
        }
        // At Nyquist the DFT factor is (-1)^t, which makes the bin a real, alternating sum.
        double nyquist = 0.0;
        for (int t = 0; t < n; ++t)
            nyquist += (t % 2 == 0 ? 1.0 : -1.0) * x[static_cast<std::size_t>(t)];
        EXPECT_NEAR(buffer[1], nyquist, 1e-4);

        // Nothing divides by n afterwards, so inverse has to do the scaling itself.
        fft.inverse(buffer);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(buffer[i], x[static_cast<std::size_t>(i)], 1e-6) << i;
        EXPECT_EQ(buffer[n], 11.0f);
        EXPECT_EQ(buffer[n + 1], 12.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(PowersOfTwo, RealFFTSizes, testing::Values(8, 64, 512, 8192));

} // namespace
