#pragma once

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

// The solid-state acoustic preamps' input: out = gain * in held to [-1, 1]; in may equal out.
inline void applyClippedGain(const float* in, float* out, int n, float gain)
{
    for (int i = 0; i < n; ++i)
        out[i] = std::clamp(gain * in[i], -1.0f, 1.0f);
}

} // namespace QN::ZRB::FX::VN3
