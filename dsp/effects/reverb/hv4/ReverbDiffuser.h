#pragma once

#include "dsp/blocks/units/MaskedDelayLine.h"

#include <cstdint>

namespace QN::ZRB::FX::HV4::Effects
{

// A mono all-pass diffuser of delay M and coefficient g: w(t) = x(t) + g·w(t-M), y(t) = w(t-M) - g·x(t).
// Its buffer is a power of two strictly above the longest length set so far (see MaskedDelayLine).
class ReverbDiffuser
{
public:
    // Written directly by the owning effect.
    float g = 0.0f;

    // Grows the buffer when needed and clears the line.
    void setLength(int32_t m) { line.setLength(m); }
    void clear() { line.clear(); }
    // in may equal out.
    void process(const float* in, float* out, int frames);
    void release() { line.release(); }

    int32_t length() const { return line.length; }
    int32_t capacity() const { return line.capacity; }

private:
    TK::MaskedDelayLine line;
};

} // namespace QN::ZRB::FX::HV4::Effects
