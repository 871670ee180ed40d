#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/SeriesTick.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
// A 6 dB peak at 900 Hz, then a 3 kHz low-pass, at 48 kHz.
struct PeakThenLowpass
{
    BiquadSection peak;
    FirstOrderSection lowpass;
    PeakThenLowpass()
    {
        designBiquadPeak(peak.b, peak.a, 1.0f, 6.0f, 900.0f, 2.0f, 48000.0f);
        designOnePoleLowpass(lowpass.b, lowpass.a, 1.0f, 3000.0f, 48000.0f);
    }
};

// 300 samples of a sine with a click every seventh sample.
std::vector<float> clickedSine()
{
    std::vector<float> x(300);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.05f * float(i)) + (i % 7 == 0 ? 0.5f : 0.0f);
    return x;
}

template <typename T> struct SectionsInSeriesTest : ::testing::Test
{
};
using SectionTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(SectionsInSeriesTest, SectionTypes);

template <typename T> void design(FilterSection<2, T>& peak, FilterSection<2, T>& lowpass)
{
    float b[3], a[2];
    designBiquadPeak(b, a, 0.8f, 9.0f, 3000.0f, 0.5f, 48000.0f);
    peak.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
    designBiquadLowpass(b, a, 1.0f, 7000.0f, 0.9f, 48000.0f);
    lowpass.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
}
} // namespace

// Blocks of odd sizes, in place, give exactly what the two sections give one after the other, and
// the states they leave are the same.
TYPED_TEST(SectionsInSeriesTest, OnePassEqualsOneSectionAfterTheOther)
{
    FilterSection<2, TypeParam> first, second;
    design(first, second);
    auto pairFirst = first, pairSecond = second;
    std::vector<float> x(700);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.37f * float(i)) + (i % 97 == 0 ? 1.0f : 0.0f);
    std::vector<float> expected(x.size()), got = x;
    first.process(x.data(), expected.data(), int(x.size()));
    second.process(expected.data(), expected.data(), int(x.size()));
    for (int pos = 0, n = 1; pos < int(x.size()); pos += n, n = n * 3 % 101)
    {
        n = std::min(n, int(x.size()) - pos);
        processInSeries(got.data() + pos, got.data() + pos, n, pairFirst, pairSecond);
    }
    processInSeries(got.data(), got.data(), 0, pairFirst, pairSecond);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(pairFirst.s[0], first.s[0]);
    EXPECT_EQ(pairSecond.s[1], second.s[1]);
}

// Sections of different orders, three blocks in place.
TEST(SectionsInSeries, MixedOrdersGiveTheOutputAndStateOfOnePassPerSection)
{
    PeakThenLowpass tested, separate;
    auto& [peak, lowpass] = tested;
    auto& [separatePeak, separateLowpass] = separate;
    const std::vector<float> x = clickedSine();
    std::vector<float> expected(x.size()), got = x;
    for (size_t pos = 0; pos < x.size(); pos += 100)
    {
        separatePeak.process(x.data() + pos, expected.data() + pos, 100);
        separateLowpass.process(expected.data() + pos, expected.data() + pos, 100);
        processInSeries(got.data() + pos, got.data() + pos, 100, peak, lowpass);
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(peak.s[1], separatePeak.s[1]);
    EXPECT_EQ(lowpass.s[0], separateLowpass.s[0]);
}

// Gains between sections give exactly the blocks scaled between one pass per section.
TEST(SectionsInSeries, GainStepsGiveTheProductsOfScaledBlocks)
{
    BiquadSection peak;
    designBiquadPeak(peak.b, peak.a, 1.0f, 6.0f, 900.0f, 2.0f, 48000.0f);
    auto separatePeak = peak;
    std::vector<float> x(257);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.11f * float(i)) * (1.0f + float(i % 5));
    const float g1 = 0.70794576f, g2 = 3.1622777f;
    std::vector<float> expected = x, got = x;
    for (float& v : expected)
        v *= g1;
    separatePeak.process(expected.data(), expected.data(), int(x.size()));
    for (float& v : expected)
        v *= g2;
    GainStep first{g1}, last{g2};
    processInSeries(got.data(), got.data(), int(x.size()), first, peak, last);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(peak.s[0], separatePeak.s[0]);
}

// The one-sample step over runs of samples gives exactly processInSeries's samples, and the sections
// get the states back only when the step goes out of scope.
TEST(SeriesTick, StepsGiveTheSeriesPassAndStoreTheStatesWhenDone)
{
    PeakThenLowpass stepped, pass;
    auto& [peak, lowpass] = stepped;
    auto& [passPeak, passLowpass] = pass;
    const std::vector<float> x = clickedSine();
    std::vector<float> expected = x, got = x;
    GainStep half{0.5f};
    for (size_t pos = 0; pos < x.size(); pos += 100)
    {
        processInSeries(expected.data() + pos, expected.data() + pos, 100, passPeak, half, passLowpass);
        SeriesTick step(peak, half, lowpass);
        for (size_t i = pos; i < pos + 100; ++i)
            got[i] = step(got[i]);
        if (pos == 0)
        {
            EXPECT_EQ(peak.s[0], 0.0f) << "stored before the step went out of scope";
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(peak.s[1], passPeak.s[1]);
    EXPECT_EQ(lowpass.s[0], passLowpass.s[0]);
}
