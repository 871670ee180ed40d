// Sections run in series sample by sample give what they give run one after the other.
#include "dsp/blocks/filters/SectionChain.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
struct Chain
{
    FirstOrderSection highpass;
    BiquadSection peak;
    BiquadSectionD shelf;

    Chain()
    {
        designOnePoleHighpass(highpass.b, highpass.a, 1.0f, 80.0f, 48000.0f);
        designBiquadPeak(peak.b, peak.a, 1.0f, 9.0f, 900.0f, 2.0f, 48000.0f);
        designBiquadHighShelfD(shelf.b, shelf.a, 0.5f, -6.0f, 3000.0f, 0.7f, 48000.0f);
    }
};

// A rising chirp: every band of the sections is played.
std::vector<float> chirp(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    // The phase 0.0015 i² advances by about 0.003 i radians a sample, so near i = 999 it moves 3.0
    // radians, just short of the pi of half the sample rate.
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5f * std::sin(0.0015f * float(i) * float(i));
    return x;
}
} // namespace

TEST(SectionChain, InSeriesSampleBySampleEqualsOneSectionAfterAnotherInPlaceOrNot)
{
    const auto x = chirp(1000);
    // Three equal chains, one for each way of running, because a run changes its sections' states.
    Chain blockwise, inSeries, inPlace;
    std::vector<float> expected(x.size()), got(x.size()), same;
    for (const int block : {1, 17, 333, 649})
    {
        // Each block reads x from its start again, while the states go on from the block before.
        blockwise.highpass.process(x.data(), expected.data(), block);
        blockwise.peak.process(expected.data(), expected.data(), block);
        blockwise.shelf.process(expected.data(), expected.data(), block);
        processInSeries(x.data(), got.data(), block, inSeries.highpass, inSeries.peak, inSeries.shelf);
        // The pass before overwrote the front of this buffer, so the input is copied back first.
        same = x;
        processInSeries(same.data(), same.data(), block, inPlace.highpass, inPlace.peak, inPlace.shelf);
        for (int i = 0; i < block; ++i)
        {
            ASSERT_EQ(got[size_t(i)], expected[size_t(i)]) << "block " << block << ", sample " << i;
            ASSERT_EQ(same[size_t(i)], expected[size_t(i)]) << "block " << block << ", sample " << i;
        }
        EXPECT_EQ(inSeries.peak.s[1], blockwise.peak.s[1]);
        EXPECT_EQ(inSeries.shelf.s[0], blockwise.shelf.s[0]);
    }
    // An empty block over two of the three sections must leave the high-pass state equal to the
    // blockwise chain's, which had no such call.
    processInSeries(x.data(), got.data(), 0, inSeries.highpass, inSeries.peak);
    EXPECT_EQ(inSeries.highpass.s[0], blockwise.highpass.s[0]);
}
