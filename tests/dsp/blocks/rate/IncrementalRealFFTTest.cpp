/*
 * Checks a real FFT that works in place and in slices. A test hands a buffer to start(), then
 * calls advance() with rising targets until it returns true. Forward output is compared with a
 * directly summed DFT in double precision, and a forward run followed by an inverse one is
 * compared with the input. Different step sizes run over the same data, since the split must not
 * change the result.
 */
#include "dsp/blocks/rate/IncrementalRealFFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using QN::ZRB::TK::IncrementalRealFFT;

namespace
{

std::vector<float> randomSignal(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> x(size_t(n + 2), 0.0f);
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = dist(rng);
    return x;
}

// Packed spectrum of X[k] = sum x[j] e^(+2 pi i jk / n), in double.
std::vector<double> referenceSpectrum(const std::vector<float>& x, int n)
{
    std::vector<double> s(size_t(n + 2), 0.0);
    for (int k = 0; k <= n / 2; ++k)
    {
        double re = 0.0;
        double im = 0.0;
        for (int j = 0; j < n; ++j)
        {
            const double a = 2.0 * M_PI * double(j) * double(k) / double(n);
            re += double(x[size_t(j)]) * std::cos(a);
            im += double(x[size_t(j)]) * std::sin(a);
        }
        // For real input the sums at k = 0 and k = n/2 have no imaginary part, so the second one's
        // real part takes slot 1. With n = 8, slots 0 and 1 hold X[0] and X[4], and slots 2 to 7
        // hold X[1] to X[3] as re, im pairs.
        if (k == 0)
            s[0] = re;
        else if (k == n / 2)
            s[1] = re;
        else
        {
            s[size_t(2 * k)] = re;
            s[size_t(2 * k + 1)] = im;
        }
    }
    return s;
}

// Runs the transform to completion in steps of the given size.
bool runInSteps(IncrementalRealFFT& fft, float* buffer, int step)
{
    fft.start(buffer);
    bool done = false;
    // Targets are cumulative, not increments, and the last is clipped to the size: 64 points in
    // steps of 17 give 17, 34, 51, 64.
    for (int target = step; !done; target += step)
    {
        const int t = std::min(target, fft.size());
        done = fft.advance(t);
        // Without this exit a transform that never reports completion would loop forever.
        if (!done && t == fft.size()) return false;
    }
    return true;
}

} // namespace

class IncrementalRealFFTSizes : public testing::TestWithParam<int>
{
};

TEST_P(IncrementalRealFFTSizes, ForwardMatchesTheDftForAnySplitOfTheWork)
{
    const int n = GetParam();
    const auto x = randomSignal(n, 7u + unsigned(n));
    const auto expected = referenceSpectrum(x, n);
    IncrementalRealFFT fft;
    fft.configure(n, 1);
    for (int step : {1, 3, 64, n})
    {
        auto buffer = x;
        ASSERT_TRUE(runInSteps(fft, buffer.data(), step)) << step;
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(buffer[size_t(i)], expected[size_t(i)], 2e-5 * n)
                << "n " << n << " step " << step << " i " << i;
    }
}

TEST_P(IncrementalRealFFTSizes, InverseUndoesForwardWithAndWithoutScaling)
{
    const int n = GetParam();
    const auto x = randomSignal(n, 99u);
    IncrementalRealFFT fwd;
    IncrementalRealFFT inv;
    fwd.configure(n, 1);
    inv.configure(n, -1);
    for (bool scaled : {true, false})
    {
        inv.setScale(scaled);
        auto buffer = x;
        ASSERT_TRUE(runInSteps(fwd, buffer.data(), 5));
        ASSERT_TRUE(runInSteps(inv, buffer.data(), 17));
        // An unscaled round trip multiplies the signal by n/2, so 2048 for n = 4096, and the
        // tolerance grows with that gain.
        const float gain = scaled ? 1.0f : float(n / 2);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(buffer[size_t(i)], gain * x[size_t(i)], 1e-4f * gain * std::log2(float(n))) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, IncrementalRealFFTSizes, testing::Values(4, 8, 64, 1024, 4096));

TEST(IncrementalRealFFT, CompletesExactlyWhenTheTargetReachesN)
{
    const int n = 512;
    auto buffer = randomSignal(n, 3u);
    IncrementalRealFFT fft;
    fft.configure(n, 1);
    fft.start(buffer.data());
    for (int t = 0; t < n; t += 8)
        EXPECT_FALSE(fft.advance(t)) << t;
    EXPECT_TRUE(fft.advance(n));
    // Asking again after completion must still report true.
    EXPECT_TRUE(fft.advance(n));
}
