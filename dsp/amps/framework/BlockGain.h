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

} // namespace QN::ZRB::FX::VN3
