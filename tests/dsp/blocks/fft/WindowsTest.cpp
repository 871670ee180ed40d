/*
 * Checks the Hann and Blackman-Harris windows by applying them to ones, which leaves the bare
 * window values to compare.
 */
#include "dsp/blocks/fft/Windows.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QN::ZRB::TK;

namespace
{

std::vector<float> windowOfOnes(void (*apply)(float*, int, int), int n, int shape)
{
    std::vector<float> w(static_cast<size_t>(n), 1.0f);
    apply(w.data(), n, shape);
    return w;
}

} // namespace

TEST(Windows, HannShapes)
{
    const int n = 64;
    const auto falling = windowOfOnes(applyHannWindow, n, fallingHalf);
    EXPECT_FLOAT_EQ(1.0f, falling[0]);
    for (int i = 1; i < n; ++i)
        EXPECT_LT(falling[size_t(i)], falling[size_t(i - 1)]);
    // The falling half ends one step before its zero, so the last value is tiny but still
    // positive.
    EXPECT_GT(falling.back(), 0.0f);
    EXPECT_LT(falling.back(), 0.001f);

    const auto rising = windowOfOnes(applyHannWindow, n, risingHalf);
    EXPECT_NEAR(0.0f, rising[0], 1e-7f);
    for (int i = 1; i < n; ++i)
        EXPECT_GT(rising[size_t(i)], rising[size_t(i - 1)]);

    const auto full = windowOfOnes(applyHannWindow, n, fullWindow);
    EXPECT_NEAR(0.0f, full[0], 1e-7f);
    // The peak sits on sample n / 2 rather than between two samples, so index 10 mirrors to 64 -
    // 10 = 54.
    EXPECT_FLOAT_EQ(1.0f, full[n / 2]);
    EXPECT_FLOAT_EQ(full[10], full[size_t(n - 10)]);
}

TEST(Windows, BlackmanHarrisShapes)
{
    const int n = 100;
    const auto falling = windowOfOnes(applyBlackmanHarrisWindow, n, fallingHalf);
    EXPECT_NEAR(1.0f, falling[0], 1e-6f);
    const auto full = windowOfOnes(applyBlackmanHarrisWindow, n, fullWindow);
    // This window does not reach zero at its edge: its four terms give 0.35875 - 0.48829 + 0.14128
    // - 0.01168 = 0.00006.
    EXPECT_NEAR(0.00006f, full[0], 1e-7f);
    EXPECT_NEAR(1.0f, full[n / 2], 1e-6f);
    const auto rising = windowOfOnes(applyBlackmanHarrisWindow, n, risingHalf);
    EXPECT_NEAR(0.00006f, rising[0], 1e-7f);
    EXPECT_GT(rising[n - 1], 0.99f);
}
