/*
 * Runs the same typed checks over float and double filter sections of first to fifth order, then
 * two plain tests on particular sections. The typed tests mostly load a section through
 * setTestCoefficients, feed it testSignal or a constant, and compare outputs or the raw bytes of
 * whole sections. Byte comparison covers coefficients and state together, so a pass that changes
 * either differently is caught. Tolerances appear only where the expected value comes from
 * separate arithmetic.
 */
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{

// A stable set of coefficients of the section's order: (1 - 0.5 z^-1)^N over (1 - 0.3 z^-1)^N, times a
// numerator tilt so that every b differs.
template <typename Section> void setTestCoefficients(Section& s)
{
    using T = typename Section::Value;
    constexpr int N = Section::order;
    T num[N + 1] = {T(1)}, den[N + 1] = {T(1)};
    // Each pass multiplies both polynomials by one more factor in place. j runs downwards so that
    // num[j - 1] still holds the previous pass's value. For order 2, num goes 1, -0.5, 0 and then
    // 1, -1, 0.25, while den ends as 1, -0.6, 0.09.
    for (int m = 0; m < N; ++m)
        for (int j = m + 1; j > 0; --j)
        {
            num[j] -= T(0.5) * num[j - 1];
            den[j] -= T(0.3) * den[j - 1];
        }
    for (int j = 0; j <= N; ++j)
        num[j] *= T(1) + T(0.1) * T(j);
    // The leading 1 of the denominator is implied, so a starts at den[1].
    s.setCoefficients(num, den + 1);
    s.clearState();
}

// The remainder runs from 0 to 22, so samples span -1 to 1 and repeat every 23; the first two are
// -1 and 3/11.
std::vector<float> testSignal(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = float((i * 37 % 23) - 11) / 11.0f;
    return x;
}

} // namespace

template <typename Section> class FilterSectionTest : public ::testing::Test
{
};

using SectionTypes =
    ::testing::Types<FirstOrderSection, FirstOrderSectionD, BiquadSection, BiquadSectionD, ThirdOrderSection,
                     ThirdOrderSectionD, FourthOrderSection, FourthOrderSectionD, FifthOrderSectionD>;
TYPED_TEST_SUITE(FilterSectionTest, SectionTypes);

TYPED_TEST(FilterSectionTest, InitPassesInputExactly)
{
    TypeParam s;
    setTestCoefficients(s);
    // Leaves state behind on purpose: init must replace both coefficients and state, or the output
    // would not match bit for bit.
    s.settle(typename TypeParam::Value(0.7));
    s.init();
    const auto x = testSignal(64);
    std::vector<float> y(64);
    s.process(x.data(), y.data(), 64);
    EXPECT_EQ(0, std::memcmp(x.data(), y.data(), 64 * sizeof(float)));
}

// A count of zero or less must neither write the output nor alter the section.
TYPED_TEST(FilterSectionTest, NonPositiveCountTouchesNothing)
{
    TypeParam s;
    setTestCoefficients(s);
    s.settle(typename TypeParam::Value(0.3));
    const TypeParam before = s;
    for (int n : {0, -1, -100})
    {
        float x = 1.0f, y = 42.0f;
        s.process(&x, &y, n);
        EXPECT_EQ(42.0f, y);
        EXPECT_EQ(0, std::memcmp(&before, &s, sizeof s));
    }
}

TYPED_TEST(FilterSectionTest, InPlaceEqualsSeparateBuffers)
{
    TypeParam a, b;
    setTestCoefficients(a);
    setTestCoefficients(b);
    auto x = testSignal(257);
    std::vector<float> y(x.size());
    // The separate-buffer pass must come first, because the second one overwrites x with its
    // output.
    a.process(x.data(), y.data(), int(x.size()));
    b.process(x.data(), x.data(), int(x.size()));
    EXPECT_EQ(x, y);
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
}

// Ticking sample by sample, on a local copy stored back afterwards, leaves what a block pass leaves.
TYPED_TEST(FilterSectionTest, TicksOnACopyEqualABlockPass)
{
    TypeParam block, ticked;
    setTestCoefficients(block);
    setTestCoefficients(ticked);
    const auto x = testSignal(257);
    std::vector<float> expected(x.size()), got(x.size());
    block.process(x.data(), expected.data(), int(x.size()));
    onSectionCopies(
        [&](TypeParam& copy)
        {
            // Samples are widened to Value and only the output is narrowed to float, so the exact
            // comparison also pins where the block pass rounds.
            for (size_t i = 0; i < x.size(); ++i)
                got[i] = float(copy.tick(typename TypeParam::Value(x[i])));
        },
        ticked);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(0, std::memcmp(&block, &ticked, sizeof block));
}

TYPED_TEST(FilterSectionTest, ImpulseAfterClearStateFollowsTheRecurrence)
{
    using T = typename TypeParam::Value;
    constexpr int N = TypeParam::order;
    TypeParam s;
    setTestCoefficients(s);
    s.settle(T(0.9));
    s.clearState();
    std::vector<float> x(32, 0.0f), y(32);
    x[0] = 1.0f;
    s.process(x.data(), y.data(), 32);
    // With cleared state the first output is b[0] alone, hence the exact comparison.
    EXPECT_EQ(float(s.b[0]), y[0]);
    // Direct form I reference: y[i] = sum b_k x[i-k] - sum a_k y[i-k].
    std::vector<double> ref(32, 0.0);
    for (int i = 0; i < 32; ++i)
    {
        double acc = i <= N ? double(s.b[i]) : 0.0;
        // a[k - 1] holds a_k, and k <= i treats outputs before the impulse as zero.
        for (int k = 1; k <= N && k <= i; ++k)
            acc -= double(s.a[k - 1]) * ref[size_t(i - k)];
        ref[size_t(i)] = acc;
        EXPECT_NEAR(ref[size_t(i)], y[size_t(i)], 1e-5) << "sample " << i;
    }
}

TYPED_TEST(FilterSectionTest, SetThenGetCoefficientsIsBitExact)
{
    using T = typename TypeParam::Value;
    constexpr int N = TypeParam::order;
    TypeParam s;
    s.init();
    T b[N + 1], a[N], bOut[N + 1], aOut[N];
    // These quotients have no exact binary form, so any conversion or rescaling on the way through
    // would show in the bytes.
    for (int k = 0; k <= N; ++k)
        b[k] = T(0.1) * T(k + 1) / T(3);
    for (int k = 0; k < N; ++k)
        a[k] = -T(0.07) * T(k + 1) / T(7);
    s.setCoefficients(b, a);
    s.getCoefficients(bOut, aOut);
    EXPECT_EQ(0, std::memcmp(b, bOut, sizeof b));
    EXPECT_EQ(0, std::memcmp(a, aOut, sizeof a));
}

TYPED_TEST(FilterSectionTest, SettleGivesTheSteadyOutputAtOnce)
{
    using T = typename TypeParam::Value;
    TypeParam s;
    setTestCoefficients(s);
    const float x = 0.625f;
    s.settle(T(x));
    // A constant input settles at x times sum(b) / (1 + sum(a)). For order 2 that is 0.625 * 0.2 /
    // 0.49, about 0.255, expected from the first sample on.
    T bSum = 0, aSum = 1;
    for (auto v : s.b)
        bSum += v;
    for (auto v : s.a)
        aSum += v;
    const float expected = float(T(x) * bSum / aSum);
    std::vector<float> in(100, x), out(100);
    s.process(in.data(), out.data(), 100);
    for (float y : out)
        ASSERT_NEAR(expected, y, 1e-5f);
}

// The coefficients b, then a, then the state lie contiguously: three, two and two floats for the
// biquad.
TEST(FilterSection, RecordsKeepTheirFieldOrder)
{
    BiquadSection s;
    s.setCoefficientValues(1.0f, 2.0f, 3.0f, 4.0f, 5.0f);
    s.clearState();
    float words[7];
    std::memcpy(words, &s, sizeof words);
    EXPECT_EQ((std::array<float, 7>{1, 2, 3, 4, 5, 0, 0}), std::to_array(words));
    FourthOrderSectionD d;
    d.setCoefficientValues(1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0);
    EXPECT_EQ(5.0, d.b[4]);
    EXPECT_EQ(9.0, d.a[3]);
}

TEST(FilterSection, SettledUnityLowpassOutputsItsInput)
{
    BiquadSection s;
    float b[3], a[2];
    designBiquadLowpass(b, a, 1.0f, 800.0f, 0.707f, 48000.0f);
    s.setCoefficients(b, a);
    s.settle(0.8f);
    std::vector<float> in(256, 0.8f), out(256);
    s.process(in.data(), out.data(), 256);
    for (float y : out)
        ASSERT_NEAR(0.8f, y, 1e-5f);

    FirstOrderSection first;
    designOnePoleLowpass(b, a, 1.0f, 300.0f, 44100.0f);
    first.setCoefficients(b, a);
    const float s1 = first.settle(-0.5f);
    // The steady output is y = (b0 + b1) * x / (1 + a1), and the state that holds it is b1 * x -
    // a1 * y, with a1 stored in a[0].
    EXPECT_FLOAT_EQ(b[1] * -0.5f - a[0] * (b[0] + b[1]) * -0.5f / (1.0f + a[0]), s1);
    float y = 0.0f, x = -0.5f;
    first.process(&x, &y, 1);
    EXPECT_NEAR(-0.5f, y, 1e-6f);
}
