#pragma once

namespace QN::ZRB::TK
{

// 2:1 linear-phase half-band FIR filters in polyphase form: 35 taps (9 coefficient pairs) and 59 taps
// (15 pairs), each with a group delay of 2K - 1 high-rate samples (17 and 29). The state holds the
// even-phase history (2K - 1 samples), the odd-phase history and the delayed centre sample (K samples);
// the interpolators keep their input history in the first 2K - 1 words.
struct FirHalfband2xState
{
    float values[26];

    void fill(float value);
};

struct FirHalfband59State
{
    float values[44];

    void fill(float value);
};

// n is rewritten (n -> 2n, n -> n/2); in and out must not overlap.
void firHalfbandUpsample2x(FirHalfband2xState& state, const float* in, float* out, int& n);
void firHalfbandDownsample2x(FirHalfband2xState& state, const float* in, float* out, int& n);
void firHalfband59Upsample2x(FirHalfband59State& state, const float* in, float* out, int& n);
void firHalfband59Downsample2x(FirHalfband59State& state, const float* in, float* out, int& n);

} // namespace QN::ZRB::TK
