/*
 * Runs the comb one sample at a time, taking in[i] before writing out[i] so that both may be one
 * buffer.
 */
#include "dsp/effects/reverb/hv4/FeedbackCombLine.h"

namespace QN::ZRB::FX::HV4::Effects
{

template <bool add> void FeedbackCombLine::run(const float* in, float* out, int n)
{
    float* line = data();
    const uint32_t wrap = mask();
    for (int i = 0; i < n; ++i)
    {
        const float y = line[readIndex];
        line[writeIndex] = y * gain + in[i];
        if constexpr (add)
            out[i] += y;
        else
            out[i] = y;
        writeIndex = (writeIndex + 1) & wrap;
        readIndex = (readIndex + 1) & wrap;
    }
}

// The template's body is visible only here, so both forms the header's inline methods call are
// instantiated here.
template void FeedbackCombLine::run<false>(const float*, float*, int);
template void FeedbackCombLine::run<true>(const float*, float*, int);

} // namespace QN::ZRB::FX::HV4::Effects
