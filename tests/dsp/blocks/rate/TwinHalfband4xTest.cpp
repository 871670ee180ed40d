/*
 * Raises two channels together to four times their rate, bends them with a tanh curve and lowers
 * them again, checking each step against the one-channel block functions. Both paths start from
 * cleared states and receive the same blocks in the same order, so a state that leaked between
 * channels or was lost at a block edge would show as a differing sample. The comparisons are
 * exact, without a tolerance.
 */
#include "dsp/blocks/rate/TwinHalfband4x.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB;

// Two different channels raised to 4x, changed there (as a curve would) and lowered, over blocks of
// several lengths, give exactly the block functions' samples on each channel alone: the two channels'
// states stay apart and carry over from block to block.
TEST(TwinHalfband4x, ConvertsEachChannelAsTheBlockFunctions)
{
    // The lengths must add up to total, and none may exceed 128, the block the buffers below are
    // sized for.
    const int lengths[] = {64, 1, 37, 2, 128, 5};
    constexpr int total = 64 + 1 + 37 + 2 + 128 + 5;
    std::vector<float> one(total), two(total);
    for (int i = 0; i < total; ++i)
    {
        // The extra impulse at 70 lands in the third block, which covers samples 65 to 101.
        one[size_t(i)] = float(std::sin(0.05 * i) + (i == 70 ? 1.0 : 0.0));
        two[size_t(i)] = float(0.5 * std::cos(0.31 * i) - 0.2);
    }
    const auto shape = [](float* s, int n, float k)
    {
        for (int i = 0; i < n; ++i)
            s[i] = std::tanh(k * s[i]);
    };
    TK::TwinHalfband4x twin;
    TK::HalfbandState up[2], down[2];
    // The block functions keep their history in these states, one per channel and direction.
    for (TK::HalfbandState* s : {&up[0], &up[1], &down[0], &down[1]})
        TK::halfbandStateInit(*s);
    std::vector<float> fast[2], alone[2], got[2];
    for (int c = 0; c < 2; ++c)
    {
        fast[c].resize(4 * 128);
        alone[c].resize(4 * 128);
        got[c].resize(128);
    }
    int at = 0;
    for (const int n : lengths)
    {
        const float* in[2] = {one.data() + at, two.data() + at};
        twin.raise(in[0], in[1], fast[0].data(), fast[1].data(), n);
        for (int c = 0; c < 2; ++c)
        {
            // The count goes in as input samples and comes back as output samples, 37 becoming
            // 148.
            int count = n;
            TK::halfbandUpsample4x(up[c], in[c], alone[c].data(), count);
            ASSERT_EQ(count, 4 * n);
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(fast[size_t(c)][size_t(i)], alone[size_t(c)][size_t(i)]) << c << " at " << at;
            // The channels get different drives, 2 and 3, so swapping them would change the
            // result.
            shape(fast[c].data(), count, 2.0f + float(c));
        }
        std::vector<float> expected[2];
        for (int c = 0; c < 2; ++c)
        {
            expected[c].resize(size_t(n));
            int count = 4 * n;
            TK::halfbandDownsample4x(down[c], fast[c].data(), expected[c].data(), count);
        }
        twin.lower(fast[0].data(), fast[1].data(), got[0].data(), got[1].data(), n);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(got[size_t(c)][size_t(i)], expected[size_t(c)][size_t(i)]) << c << " at " << at + i;
        at += n;
    }
}
