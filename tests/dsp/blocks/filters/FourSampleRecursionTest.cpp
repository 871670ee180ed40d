#include "dsp/blocks/filters/FourSampleRecursion.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;

std::vector<float> tones(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = 0.5f * std::sin(0.013f * float(i)) + 0.3f * std::sin(0.9f * float(i));
    return x;
}

// The section's own recursion in blocks of 64 and the four-sample run in place in blocks of the given
// sizes, taken in turn, from the same state.
template <int N>
void runBoth(const FilterSection<N, float>& design, const std::vector<int>& sizes, std::vector<float>& expected,
             std::vector<float>& got)
{
    FilterSection<N, float> own = design, four = design;
    const std::vector<float> x = tones(4000);
    expected.assign(x.size(), 0.0f);
    got = x;
    for (size_t i = 0; i < x.size(); i += 64)
        own.process(x.data() + i, expected.data() + i, int(std::min<size_t>(64, x.size() - i)));
    for (size_t i = 0, k = 0; i < x.size(); ++k)
    {
        const int n = int(std::min<size_t>(size_t(sizes[k % sizes.size()]), x.size() - i));
        processFourAtATime(four, got.data() + i, got.data() + i, n);
        i += size_t(n);
    }
}

FilterSection<1, float> highpass90()
{
    FilterSection<1, float> s;
    designOnePoleHighpass(s.b, s.a, 2.0f, 90.0f, fs);
    return s;
}

FilterSection<2, float> resonantLowpass()
{
    FilterSection<2, float> s;
    designBiquadLowpass(s.b, s.a, 1.0f, 1200.0f, 4.0f, fs);
    return s;
}

template <int N> void expectCloseUnderOddSplits(const FilterSection<N, float>& design)
{
    std::vector<float> expected, got;
    runBoth(design, {1, 17, 333, 64, 3}, expected, got);
    float peak = 0.0f;
    for (float v : expected)
        peak = std::max(peak, std::fabs(v));
    // Rounding only: -100 dB of the peak, far under what a listener could hear even after a cascade.
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], expected[i], 1e-5f * peak) << "order " << N << ", sample " << i;
}

template <int N> void expectSameUnderSplitsOfFour(const FilterSection<N, float>& design)
{
    std::vector<float> expected, whole, split;
    runBoth(design, {4000}, expected, whole);
    runBoth(design, {4, 64, 12, 256}, expected, split);
    EXPECT_EQ(split, whole) << "order " << N;
}
} // namespace

TEST(FourSampleRecursion, FollowsTheSectionsOwnRecursionUnderAnyBlockSplit)
{
    expectCloseUnderOddSplits(highpass90());
    expectCloseUnderOddSplits(resonantLowpass());
}

TEST(FourSampleRecursion, SplitsAtMultiplesOfFourGiveTheWholeBlocksOutput)
{
    expectSameUnderSplitsOfFour(highpass90());
    expectSameUnderSplitsOfFour(resonantLowpass());
}

// A pole next to DC integrates any change of rounding in the numerator: such a section keeps its own
// recursion, and so its output.
TEST(FourSampleRecursion, APoleNextToTheUnitCircleKeepsTheSectionsOwnRecursion)
{
    FilterSection<2, float> slow;
    slow.setCoefficientValues(-14.5386f, 29.0772f, -14.5385f, -1.98304f, 0.983038f);
    EXPECT_FALSE(polesWithin(slow, 0.999));
    EXPECT_TRUE(polesWithin(resonantLowpass(), 0.999));
    std::vector<float> expected, got;
    runBoth(slow, {64}, expected, got);
    EXPECT_EQ(got, expected);
}
