#pragma once

namespace QN::ZRB::FX::VN3
{

// Multiplies samples[0..n) by one gain, read once: four samples at a time, then the last one to three.
// The result is that of a plain per-sample loop, whatever n is.
inline void applyBlockGain(float* samples, int n, float gain)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        samples[i] *= gain;
        samples[i + 1] *= gain;
        samples[i + 2] *= gain;
        samples[i + 3] *= gain;
    }
    for (; i < n; ++i)
        samples[i] *= gain;
}

// out[0..n) = in[0..n) times one gain, the same way (an input trim); in may equal out.
inline void applyBlockGain(const float* in, float* out, int n, float gain)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        out[i] = in[i] * gain;
        out[i + 1] = in[i + 1] * gain;
        out[i + 2] = in[i + 2] * gain;
        out[i + 3] = in[i + 3] * gain;
    }
    for (; i < n; ++i)
        out[i] = in[i] * gain;
}

} // namespace QN::ZRB::FX::VN3
