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
    // The second stage runs on the first's pairs in two lanes; the first reads each step's previous inputs
    // from the block (from its state at the start).
    WideHalfbandStage first(state.values);
    HalfbandStage second(state.values + 4);
    for (int i = 0; i < count; ++i)
    {
        const Float4 v = loadFloat4(in + 4 * i);
        const Float4 before =
            i == 0 ? __builtin_shufflevector(first.x, v, 0, 1, 4, 5) : loadFloat4(in + 4 * i - 2);
        out[i] = second.down(first.downTwice(v, before));
    }
    first.store(state.values);
    second.store(state.values + 4);
}

} // namespace QN::ZRB::TK
