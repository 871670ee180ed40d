/*
 * Runs the half-band all-pass stages over whole blocks, at a factor of 2 or 4. Each function loads
 * the filter history into a local stage object, filters the block and stores the history back, so
 * that consecutive blocks join without a break. The 4x versions cascade two stages, with the
 * second one's history in the upper four floats.
 */
#include "dsp/blocks/rate/Halfband.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/rate/HalfbandStage.h"

#include <algorithm>
#include <iterator>

namespace QN::ZRB::TK
{
void halfbandStateInit(HalfbandState& state)
{
    std::fill(std::begin(state.values), std::end(state.values), 0.0f);
}

VANTOR_SIMD_KERNEL void halfbandUpsample2x(HalfbandState& state, const float* in, float* out, int& n)
{
    HalfbandStage s(state.values);
    for (int i = 0; i < n; ++i)
        s.up(in[i], out + 2 * i);
    s.store(state.values);
    n *= 2;
}

VANTOR_SIMD_KERNEL void halfbandDownsample2x(HalfbandState& state, const float* in, float* out, int& n)
{
    // Halved before the loop, so an odd last sample is neither read nor kept in the history: n = 5
    // reads four samples and gives two.
    n >>= 1;
    HalfbandStage s(state.values);
    for (int i = 0; i < n; ++i)
        out[i] = s.down(in[2 * i], in[2 * i + 1]);
    s.store(state.values);
}

VANTOR_SIMD_KERNEL void halfbandUpsample4x(HalfbandState& state, const float* in, float* out, int& n)
{
    const int count = n;
    WideHalfbandStage first(state.values);
    WideHalfbandStage second(state.values + 4);
    // One input becomes two samples in the first stage, and the second turns that pair into four
    // in one double step.
    for (int i = 0; i < count; ++i)
        storeFloat4(out + 4 * i, second.upTwice(first.up(in[i])));
    first.store(state.values);
    second.store(state.values + 4);
    n *= 4;
}

VANTOR_SIMD_KERNEL void halfbandDownsample4x(HalfbandState& state, const float* in, float* out, int& n)
{
    n >>= 2;
    const int count = n;
    // The first output is written outside the loop, so an empty block must leave here; n is
    // already updated.
    if (count <= 0) return;
    HalfbandDecimator4x decimator(state.values);
    // The first output apart, so that the loop's steps all read their previous inputs from the block.
    out[0] = decimator.down(in, 0);
    for (int i = 1; i < count; ++i)
        out[i] = decimator.down(in, i);
    decimator.store(state.values);
}

} // namespace QN::ZRB::TK
