/*
 * Runs a Schroeder all-pass one sample at a time: the input is copied first, so out may overwrite
 * it, and the delayed sample is read before the new one is stored.
 */
#include "dsp/effects/reverb/hv4/ReverbDiffuser.h"

namespace QN::ZRB::FX::HV4::Effects
{

void ReverbDiffuser::process(const float* in, float* out, int frames)
{
    float* line = data();
    const uint32_t wrap = mask();
    for (int i = 0; i < frames; ++i)
    {
        const float x = in[i];
        const float r = line[readIndex];
        line[writeIndex] = x + g * r;
        out[i] = r - g * x;
        writeIndex = (writeIndex + 1) & wrap;
        readIndex = (readIndex + 1) & wrap;
    }
}

} // namespace QN::ZRB::FX::HV4::Effects
