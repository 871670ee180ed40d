#include "dsp/blocks/rate/LookaheadOversampler4x.h"

#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
// Two tones (300 and 450 Hz at 48 kHz) whose level rises from -60 dB to +12 dB over the first half and
// then holds, for the clipper below: from its linear part far into clipping.
std::vector<float> drive(int length)
{
    std::vector<float> x(static_cast<size_t>(length));
    for (int t = 0; t < length; ++t)
    {
        const double level = std::pow(10.0, (-60.0 + 72.0 * std::min(1.0, 2.0 * t / length)) / 20.0);
        x[size_t(t)] = float(level * (std::sin(0.0392 * t) + 0.5 * std::sin(0.0589 * t + 1.0)));
    }
    return x;
}

// An asymmetric soft clipper that takes one value, four or eight.
const auto clipper = [](auto x) { return x / (1.0f + x * x * 0.25f) + 0.01f * x * x; };

std::vector<float> throughLookahead(std::vector<float> x, int split)
{
    LookaheadOversampler4x oversampler;
    for (size_t at = 0; at < x.size(); at += size_t(split))
        oversampler.process(x.data() + at, int(std::min(size_t(split), x.size() - at)), clipper);
    return x;
}
} // namespace

// The look-ahead form is the half-band oversampler's filter pair, rearranged: its output is the
// sample-by-sample oversampler's to float rounding (a few hundred ulps of the peak over the whole
// drive, the curve's gain included).
TEST(LookaheadOversampler4x, PlaysTheHalfbandOversamplerToFloatRounding)
{
    std::vector<float> expected = drive(96000);
    HalfbandState up, down;
    halfbandStateInit(up);
    halfbandStateInit(down);
    for (size_t at = 0; at < expected.size(); at += 64)
        halfbandOversample4x(up, down, expected.data() + at, 64, clipper);
    const std::vector<float> got = throughLookahead(drive(96000), 64);
    float peak = 0.0f;
    for (float v : expected)
        peak = std::max(peak, std::fabs(v));
    ASSERT_GT(peak, 1.0f);
    for (size_t t = 0; t < got.size(); ++t)
        ASSERT_NEAR(got[t], expected[t], 2e-5f * peak) << "sample " << t;
}

// Every sample's steps are the same sums wherever a block starts: any split gives the same bits.
TEST(LookaheadOversampler4x, GivesTheSameSamplesForEverySplitIntoBlocks)
{
    const std::vector<float> whole = throughLookahead(drive(20000), 4096);
    for (const int split : {1, 2, 17, 63, 64, 65, 333})
        EXPECT_EQ(throughLookahead(drive(20000), split), whole) << "blocks of " << split;
}

// Cleared, it starts again from rest: the same output as a fresh one.
TEST(LookaheadOversampler4x, ClearedStartsFromRest)
{
    LookaheadOversampler4x oversampler;
    std::vector<float> first = drive(5000), again = drive(5000);
    oversampler.process(first.data(), int(first.size()), clipper);
    oversampler.clear();
    oversampler.process(again.data(), int(again.size()), clipper);
    EXPECT_EQ(again, first);
}

// A curve that takes eight values at once is read eight at a time (four for a run's odd sample): lane for
// lane the same values as read four at a time.
TEST(LookaheadOversampler4x, ReadsACurveEightValuesAtOnceAsFourAtATime)
{
    const auto fourOnly = [](Float4 x) { return clipper(x); };
    for (const int split : {64, 17, 1})
    {
        std::vector<float> four = drive(20000), eight = drive(20000);
        LookaheadOversampler4x byFour, byEight;
        for (size_t at = 0; at < four.size(); at += size_t(split))
        {
            const int n = int(std::min(size_t(split), four.size() - at));
            byFour.process(four.data() + at, n, fourOnly);
            byEight.process(eight.data() + at, n, clipper);
        }
        EXPECT_EQ(eight, four) << "blocks of " << split;
    }
}
