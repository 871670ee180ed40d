#pragma once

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

// sin(phase) for a phase in [0, pi] by the odd Taylor polynomial through the 11th power on [0, pi/2].
inline float mainsSine(float phase)
{
    constexpr float pi = 3.1415927f;
    const float x = phase > 0.5f * pi ? pi - phase : phase;
    const float x2 = x * x;
    return x * (1.0f + x2 * (-0.16666667f +
                             x2 * (0.008333334f +
                                   x2 * (-0.0001984127f + x2 * (2.7557319e-6f + x2 * -2.5052108e-8f)))));
}

} // namespace QN::ZRB::FX::VN3
