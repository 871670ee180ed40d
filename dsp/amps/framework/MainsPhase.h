#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"

namespace QN::ZRB::FX::VN3
{

// The phase of a full-wave rectified mains wave, kept in [0, pi]: the supply input of the power stages.

// Advances the phase by one sample's increment.
inline void advanceMainsPhase(float& phase, float increment)
{
    constexpr float pi = 3.1415927f;
    phase += increment;
    while (phase > pi)
        phase -= pi;
}

// sin(phase) for a phase in [0, pi] by the odd Taylor polynomial through the 11th power on [0, pi/2]; a
// vector of phases takes the same steps in each lane.
template <typename Value> [[gnu::always_inline]] inline Value mainsSine(Value phase)
{
    constexpr float pi = 3.1415927f;
    const Value x = phase > 0.5f * pi ? pi - phase : phase;
    const Value x2 = x * x;
    return x * (1.0f + x2 * (-0.16666667f +
                             x2 * (0.008333334f +
                                   x2 * (-0.0001984127f + x2 * (2.7557319e-6f + x2 * -2.5052108e-8f)))));
}

// peak sin(phase) of n samples from the phase on, which advances past them: the same values as mainsSine
// and advanceMainsPhase in turn. The phases come first (each waits on the one before), then their sines,
// which wait on none and so run side by side in the caller's vector units.
[[gnu::always_inline]] inline void mainsValues(float peak, float& phase, float increment, float* out, int n)
{
    for (int k = 0; k < n; ++k)
    {
        out[k] = phase;
        advanceMainsPhase(phase, increment);
    }
    int k = 0;
    for (; k + 8 <= n; k += 8)
        TK::Simd::store(out + k, peak * mainsSine(TK::Simd::load(out + k)));
    for (; k < n; ++k)
        out[k] = peak * mainsSine(out[k]);
}

} // namespace QN::ZRB::FX::VN3
