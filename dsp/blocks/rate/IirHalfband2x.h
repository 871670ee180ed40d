#pragma once

namespace QN::ZRB::TK
{

// 2:1 half-band interpolation and decimation by a polyphase pair of second-order all-pass branches.
// State: two samples of input and output history for each branch.
struct IirHalfband2xState
{
    float values[8];

    void fill(float value);
};

// n is rewritten as for the first-order pair (n -> 2n, n -> n/2); in and out must not overlap.
void iirHalfbandUpsample2x(IirHalfband2xState& state, const float* in, float* out, int& n);
void iirHalfbandDownsample2x(IirHalfband2xState& state, const float* in, float* out, int& n);

} // namespace QN::ZRB::TK
