#pragma once

#include "dsp/blocks/units/MaskedDelayLine.h"

namespace QN::ZRB::FX::HV4::Effects
{

// A feedback comb of delay L (the line's length) and feedback `gain`: y(t) = v(t-L), v(t) = gain·y(t) + x(t).
// Its buffer is a power of two strictly above the longest length set so far.
struct FeedbackCombLine : TK::MaskedDelayLine
{
    float gain = 0.0f;

    // out = the comb's output; in may equal out.
    void process(const float* in, float* out, int n) { run<false>(in, out, n); }
    // out += the comb's output.
    void processAdd(const float* in, float* out, int n) { run<true>(in, out, n); }

private:
    template <bool add> void run(const float* in, float* out, int n);
};

} // namespace QN::ZRB::FX::HV4::Effects
