#include "dsp/blocks/rate/Halfband.h"

#include <algorithm>
#include <iterator>

namespace QN::ZRB::TK
{
namespace
{

constexpr float branch0 = 0.19284254f;
constexpr float branch1 = 0.6726351f;

// One 2:1 stage held in registers: previous inputs and last outputs of both branches.
struct Stage
{
    float x0, x1, y0, y1;

    explicit Stage(const float* v) : x0(v[0]), x1(v[1]), y0(v[2]), y1(v[3]) {}

    void store(float* v) const
    {
        v[0] = x0;
        v[1] = x1;
        v[2] = y0;
        v[3] = y1;
    }

    static float allpass(float x, float& xPrev, float& yPrev, float k)
    {
        const float y = (x - yPrev) * k + xPrev;
        xPrev = x;
        yPrev = y;
        return y;
    }

    // One input in, two outputs at the doubled rate.
    void up(float x, float* out)
    {
        out[0] = allpass(x, x0, y0, branch0);
        out[1] = allpass(x, x1, y1, branch1);
    }

    // Two inputs in, one output: branch 1 contributes its output for the previous odd input.
    float down(float even, float odd)
    {
        const float y = 0.5f * (allpass(even, x0, y0, branch0) + y1);
        allpass(odd, x1, y1, branch1);
        return y;
    }
};

} // namespace

void halfbandStateInit(HalfbandState& state)
{
    std::fill(std::begin(state.values), std::end(state.values), 0.0f);
}

void halfbandUpsample2x(HalfbandState& state, const float* in, float* out, int& n)
{
    Stage s(state.values);
    for (int i = 0; i < n; ++i)
        s.up(in[i], out + 2 * i);
    s.store(state.values);
    n *= 2;
}

void halfbandDownsample2x(HalfbandState& state, const float* in, float* out, int& n)
{
    n >>= 1;
    Stage s(state.values);
    for (int i = 0; i < n; ++i)
        out[i] = s.down(in[2 * i], in[2 * i + 1]);
    s.store(state.values);
}

void halfbandUpsample4x(HalfbandState& state, const float* in, float* out, int& n)
{
    Stage first(state.values);
    Stage second(state.values + 4);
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
    Stage first(state.values);
    Stage second(state.values + 4);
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
