#pragma once

#include "dsp/blocks/units/MaskedDelayLine.h"

namespace QN::ZRB::FX::HV4::Effects
{

// A mono diffuser of delay M (the line's length) and coefficient g: w(t) = x(t) + g·w(t-M),
// y(t) = w(t-M) - g·x(t). Its buffer is a power of two strictly above the longest length set so far.
struct ReverbDiffuser : TK::MaskedDelayLine
{
    // Written directly by the owning effect.
    float g = 0.0f;

    // in may equal out.
    void process(const float* in, float* out, int frames);
};

} // namespace QN::ZRB::FX::HV4::Effects
