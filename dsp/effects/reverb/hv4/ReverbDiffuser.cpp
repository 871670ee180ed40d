#include "dsp/effects/reverb/hv4/ReverbDiffuser.h"

namespace QN::ZRB::FX::HV4::Effects
{

void ReverbDiffuser::process(const float* in, float* out, int frames)
{
    float* buffer = line.data();
    const uint32_t mask = line.mask();
    uint32_t write = line.writeIndex, read = line.readIndex;
    for (int i = 0; i < frames; ++i)
    {
        const float x = in[i];
        const float r = buffer[read];
        buffer[write] = x + g * r;
        out[i] = r - g * x;
        write = (write + 1) & mask;
        read = (read + 1) & mask;
    }
    line.writeIndex = write;
    line.readIndex = read;
}

} // namespace QN::ZRB::FX::HV4::Effects
