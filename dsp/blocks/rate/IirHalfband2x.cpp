/*
 * Resamples by 2 with two second-order all-pass branches, one for even and one for odd samples at
 * the high rate. Both directions copy the history into local branches, run the block and store it
 * back, even branch in the first four floats and odd in the next four.
 */
#include "dsp/blocks/rate/IirHalfband2x.h"

#include <algorithm>
#include <iterator>

namespace QN::ZRB::TK
{
namespace
{

// A(z) = (a2 + a1 z^-1 + z^-2) / (1 + a1 z^-1 + a2 z^-2), with its history in registers.
struct Branch
{
    float a1, a2;
    float x1, x2, y1, y2;

    Branch(float c1, float c2, const float* v) : a1(c1), a2(c2), x1(v[0]), x2(v[1]), y1(v[2]), y2(v[3]) {}

    float operator()(float x)
    {
        // The difference equation grouped so that it takes two multiplications. With equal history
        // and input, both differences vanish and the output is that same value.
        const float y = x2 + a2 * (x - y2) + a1 * (x1 - y1);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void store(float* v) const
    {
        v[0] = x1;
        v[1] = x2;
        v[2] = y1;
        v[3] = y2;
    }
};

Branch evenBranch(const IirHalfband2xState& state)
{
    return {0.57194316f, 0.033208404f, state.values};
}
Branch oddBranch(const IirHalfband2xState& state)
{
    return {1.0633345f, 0.20167173f, state.values + 4};
}

} // namespace

// Filling with a constant puts both branches in their steady state for that input level, so a
// signal starting there causes no transient.
void IirHalfband2xState::fill(float value)
{
    std::fill(std::begin(values), std::end(values), value);
}

void iirHalfbandUpsample2x(IirHalfband2xState& state, const float* in, float* out, int& n)
{
    Branch even = evenBranch(state);
    Branch odd = oddBranch(state);
    for (int i = 0; i < n; ++i)
    {
        out[2 * i] = even(in[i]);
        out[2 * i + 1] = odd(in[i]);
    }
    even.store(state.values);
    odd.store(state.values + 4);
    n *= 2;
}

void iirHalfbandDownsample2x(IirHalfband2xState& state, const float* in, float* out, int& n)
{
    n >>= 1;
    Branch even = evenBranch(state);
    Branch odd = oddBranch(state);
    for (int i = 0; i < n; ++i)
    {
        // odd.y1 is still the output for the previous odd sample, which gives the odd path its
        // one-sample delay; calling odd() first would lose it. For i = 0 it comes from the stored
        // state.
        out[i] = 0.5f * (even(in[2 * i]) + odd.y1);
        odd(in[2 * i + 1]);
    }
    even.store(state.values);
    odd.store(state.values + 4);
}

} // namespace QN::ZRB::TK
