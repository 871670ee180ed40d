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

void halfbandUpsample2x(HalfbandState& state, const float* in, float* out, int& n)
{
    HalfbandStage s(state.values);
    for (int i = 0; i < n; ++i)
        s.up(in[i], out + 2 * i);
    s.store(state.values);
    n *= 2;
}

void halfbandDownsample2x(HalfbandState& state, const float* in, float* out, int& n)
{
    n >>= 1;
    HalfbandStage s(state.values);
    for (int i = 0; i < n; ++i)
        out[i] = s.down(in[2 * i], in[2 * i + 1]);
    s.store(state.values);
}

void halfbandUpsample4x(HalfbandState& state, const float* in, float* out, int& n)
{
    HalfbandStage first(state.values);
    HalfbandStage second(state.values + 4);
    for (int i = 0; i < n; ++i)
    {
        float mid[2];
        first.up(in[i], mid);
        second.up(mid[0], out + 4 * i);
        second.up(mid[1], out + 4 * i + 2);
    }
    first.store(state.values);
    second.store(state.values + 4);
    n *= 4;
}

void halfbandDownsample4x(HalfbandState& state, const float* in, float* out, int& n)
{
    n >>= 2;
    HalfbandStage first(state.values);
    HalfbandStage second(state.values + 4);
    for (int i = 0; i < n; ++i)
    {
        const float* group = in + 4 * i;
        const float a = first.down(group[0], group[1]);
        const float b = first.down(group[2], group[3]);
        out[i] = second.down(a, b);
    }
    first.store(state.values);
    second.store(state.values + 4);
}

} // namespace QN::ZRB::TK
