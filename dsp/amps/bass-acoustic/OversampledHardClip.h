#pragma once

#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

// A symmetric hard clip to [-ceiling, ceiling] with its own 4x half-band states: the output stage of the
// solid-state bass heads, at the base rate or at four times it between the interpolator and decimator.
struct OversampledHardClip
{
    TK::HalfbandState up{}, down{};

    OversampledHardClip() { clear(); }

    void clear()
    {
        TK::halfbandStateInit(up);
        TK::halfbandStateInit(down);
    }

    // In place.
    void process(float* samples, int n, float ceiling, bool oversampled)
    {
        if (oversampled)
            TK::halfbandOversample4x(up, down, samples, n,
                                     [ceiling](float v) { return std::clamp(v, -ceiling, ceiling); });
        else
            for (int i = 0; i < n; ++i)
                samples[i] = std::clamp(samples[i], -ceiling, ceiling);
    }
};

} // namespace QN::ZRB::FX::VN3
