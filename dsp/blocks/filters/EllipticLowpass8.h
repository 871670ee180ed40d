#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::TK
{

// Eighth-order elliptic low-pass for a 2:1 rate change, as four sections of
// unity gain at 0 Hz: pass band to about 0.22 fs, first notch near 0.252 fs.
// Writes the coefficients only; the states are untouched.
void designEllipticLowpass8(std::array<BiquadSection, 4>& sections, float fs);

// Runs one sample through the four sections in cascade.
inline float processCascade(std::array<BiquadSection, 4>& sections, float x)
{
#pragma GCC unroll 4
    for (auto& s : sections)
    {
        const float y = s.b[0] * x + s.s[0];
        s.s[0] = s.b[1] * x - s.a[0] * y + s.s[1];
        s.s[1] = s.b[2] * x - s.a[1] * y;
        x = y;
    }
    return x;
}

// out[i] = processCascade(sections, in[i]) for i in [0, n), sample for sample, with the four sections
// running side by side as the lanes of a vector, each a sample behind the one before it. in may equal out.
void processCascade(std::array<BiquadSection, 4>& sections, const float* in, float* out, int n);

inline void resetFourFilterStates(std::array<BiquadSection, 4>& sections)
{
    for (auto& s : sections)
        s.clearState();
}

} // namespace QN::ZRB::TK
