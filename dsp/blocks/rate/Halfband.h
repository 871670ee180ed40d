#pragma once

namespace QN::ZRB::TK
{

// 2:1 half-band interpolation and decimation by a polyphase pair of first-order all-pass branches,
// H(z) = (A0(z^2) + z^-1 A1(z^2)) / 2. Used around every oversampled nonlinear stage.
//
// A 2x operation uses the first four floats (previous input of branch 0 and 1, last output of branch 0
// and 1); a 4x operation uses all eight, four per cascaded stage. An owner keeps separate states for
// its interpolator and its decimator.
struct HalfbandState
{
    float values[8];
};

void halfbandStateInit(HalfbandState& state);

// The sample count n is rewritten: multiplied by the factor on interpolation, divided (odd remainder
// dropped) on decimation. in and out must not overlap; out holds 2n (4n) samples when interpolating.
void halfbandUpsample2x(HalfbandState& state, const float* in, float* out, int& n);
void halfbandDownsample2x(HalfbandState& state, const float* in, float* out, int& n);
void halfbandUpsample4x(HalfbandState& state, const float* in, float* out, int& n);
void halfbandDownsample4x(HalfbandState& state, const float* in, float* out, int& n);

} // namespace QN::ZRB::TK
