/*
 * Changes the rate of two channels by four in either direction, with one filter state per channel
 * and direction carried from block to block. The paired functions work on local copies of the
 * states and write them back at the end; the single-channel ones pass the same stored states to
 * the block functions, so a channel can change between the two forms at a block boundary.
 */
#include "dsp/blocks/rate/TwinHalfband4x.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/rate/HalfbandStage.h"

namespace QN::ZRB::TK
{

void TwinHalfband4x::clear()
{
    for (std::array<HalfbandState, 2>* states : {&up, &down})
        for (HalfbandState& s : *states)
            halfbandStateInit(s);
}

// In an AVX2 and FMA clone, as the block functions, so that the multiply-adds fuse the same way.
VANTOR_SIMD_KERNEL void TwinHalfband4x::raise(const float* first, const float* second, float* fastFirst,
                                              float* fastSecond, int n)
{
    // The first four values of a state belong to the early stage, those from index 4 on to the
    // late one.
    WideHalfbandStage firstEarly(up[0].values), firstLate(up[0].values + 4);
    WideHalfbandStage secondEarly(up[1].values), secondLate(up[1].values + 4);
    for (int i = 0; i < n; ++i)
    {
        storeFloat4(fastFirst + 4 * i, firstLate.upTwice(firstEarly.up(first[i])));
        storeFloat4(fastSecond + 4 * i, secondLate.upTwice(secondEarly.up(second[i])));
    }
    firstEarly.store(up[0].values);
    firstLate.store(up[0].values + 4);
    secondEarly.store(up[1].values);
    secondLate.store(up[1].values + 4);
}

VANTOR_SIMD_KERNEL void TwinHalfband4x::lower(const float* fastFirst, const float* fastSecond, float* first,
                                              float* second, int n)
{
    // An empty block has to leave here, because the first output is computed before the loop tests
    // n.
    if (n <= 0) return;
    HalfbandDecimator4x one(down[0].values), two(down[1].values);
    // The first output apart, so that the loop's steps all read their previous inputs from the block.
    first[0] = one.down(fastFirst, 0);
    second[0] = two.down(fastSecond, 0);
    for (int i = 1; i < n; ++i)
    {
        first[i] = one.down(fastFirst, i);
        second[i] = two.down(fastSecond, i);
    }
    one.store(down[0].values);
    two.store(down[1].values);
}

void TwinHalfband4x::raiseOne(int channel, const float* in, float* fast, int n)
{
    halfbandUpsample4x(up[size_t(channel)], in, fast, n);
}

void TwinHalfband4x::lowerOne(int channel, const float* fast, float* out, int n)
{
    // The length passed here counts fast samples, unlike the one in raiseOne: 64 outputs take 256
    // inputs.
    int count = 4 * n;
    halfbandDownsample4x(down[size_t(channel)], fast, out, count);
}

} // namespace QN::ZRB::TK
