#pragma once

#include "dsp/blocks/units/MaskedDelayLine.h"

#include <cstdint>

namespace QN::ZRB::FX::HV4::Effects
{

// A feedback comb of delay `length` and feedback `gain`: y(t) = v(t-L), v(t) = gain·y(t) + x(t). Its
// buffer is a power of two strictly above the longest length set so far (see MaskedDelayLine).
class FeedbackCombLine
{
public:
    float gain = 0.0f;

    // Grows the buffer when needed and clears the line.
    void setLength(int32_t count) { line.setLength(count); }
    void clear() { line.clear(); }
    // out = the comb's output; in may equal out.
    void process(const float* in, float* out, int n) { run<false>(in, out, n); }
    // out += the comb's output.
    void processAdd(const float* in, float* out, int n) { run<true>(in, out, n); }

    int32_t length() const { return line.length; }
    int32_t capacity() const { return line.capacity; }

private:
    template <bool add> void run(const float* in, float* out, int n);

    TK::MaskedDelayLine line;
};

} // namespace QN::ZRB::FX::HV4::Effects
