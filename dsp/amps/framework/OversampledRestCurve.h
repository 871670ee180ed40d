#pragma once

#include "dsp/blocks/filters/RestCentredCurve.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

namespace QN::ZRB::FX::VN3
{

// A tube stage's curve read from its rest point, with its own 4x half-band states: at the base rate, or
// at four times the rate between the half-band interpolator and decimator.
struct OversampledRestCurve
{
    TK::RestCentredCurve curve;
    TK::HalfbandState up{}, down{};

    OversampledRestCurve() { clear(); }

    void clear()
    {
        TK::halfbandStateInit(up);
        TK::halfbandStateInit(down);
    }

    // In place.
    void process(float* samples, int n, bool oversampled)
    {
        if (oversampled)
            TK::halfbandOversample4x(up, down, samples, n, curve);
        else
            for (int i = 0; i < n; ++i)
                samples[i] = curve(samples[i]);
    }
};

} // namespace QN::ZRB::FX::VN3
