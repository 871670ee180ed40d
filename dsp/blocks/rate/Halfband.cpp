#include "dsp/blocks/rate/Halfband.h"

#include "dsp/blocks/rate/HalfbandStage.h"

#include <algorithm>
#include <iterator>

namespace QN::ZRB::TK
{
void halfbandStateInit(HalfbandState& state)
{
    std::fill(std::begin(state.values), std::end(state.values), 0.0f);
}

// Two input samples a step (the four-lane stage two steps at once), the odd last one on its own.
void halfbandUpsample2x(HalfbandState& state, const float* in, float* out, int& n)
{
    const int count = n;
    WideHalfbandStage s(state.values);
    int i = 0;
    for (; i + 2 <= count; i += 2)
        storeFloat4(out + 2 * i, s.upTwice(Float4{in[i], in[i + 1]}));
    if (i < count)
    {
        const Float4 last = s.up(in[i]);
        out[2 * i] = last[0];
        out[2 * i + 1] = last[1];
    }
    s.store(state.values);
    n *= 2;
}

// Two output samples a step, as the interpolator.
void halfbandDownsample2x(HalfbandState& state, const float* in, float* out, int& n)
{
    n >>= 1;
    const int count = n;
    WideHalfbandStage s(state.values);
    int i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const Float4 pair = s.downTwice(loadFloat4(in + 2 * i));
        out[i] = pair[0];
        out[i + 1] = pair[1];
    }
    if (i < count) out[i] = s.down(Float4{in[2 * i], in[2 * i + 1]});
    s.store(state.values);
}

void halfbandUpsample4x(HalfbandState& state, const float* in, float* out, int& n)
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

void halfbandDownsample4x(HalfbandState& state, const float* in, float* out, int& n)
{
    n >>= 2;
    const int count = n;
    WideHalfbandStage first(state.values);
    WideHalfbandStage second(state.values + 4);
    for (int i = 0; i < count; ++i)
        out[i] = second.down(first.downTwice(loadFloat4(in + 4 * i)));
    first.store(state.values);
    second.store(state.values + 4);
}

} // namespace QN::ZRB::TK
