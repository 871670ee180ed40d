#pragma once

#include "dsp/blocks/convolution/VectorOps.h"

namespace QN::ZRB::FX::VN3
{

// Multiplies samples[0..n) by one gain, read once: in groups of samples, then the last few one by one.
// The result is that of a plain per-sample loop, whatever n is.
inline void applyBlockGain(float* samples, int n, float gain)
{
    TK::multiplyBy(samples, gain, n);
}

// out[0..n) = in[0..n) times one gain, the same way (an input trim); in may equal out.
inline void applyBlockGain(const float* in, float* out, int n, float gain)
{
    TK::copyScaled(out, in, gain, n);
}

} // namespace QN::ZRB::FX::VN3
