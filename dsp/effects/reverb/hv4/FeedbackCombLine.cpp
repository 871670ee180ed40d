#include "dsp/effects/reverb/hv4/FeedbackCombLine.h"

namespace QN::ZRB::FX::HV4::Effects
{

template <bool add> void FeedbackCombLine::run(const float* in, float* out, int n)
{
    float* buffer = line.data();
    const uint32_t mask = line.mask();
    uint32_t write = line.writeIndex, read = line.readIndex;
    for (int i = 0; i < n; ++i)
    {
        const float y = buffer[read];
        buffer[write] = y * gain + in[i];
        if constexpr (add)
            out[i] += y;
        else
            out[i] = y;
        write = (write + 1) & mask;
        read = (read + 1) & mask;
    }
    line.writeIndex = write;
    line.readIndex = read;
}

template void FeedbackCombLine::run<false>(const float*, float*, int);
template void FeedbackCombLine::run<true>(const float*, float*, int);

} // namespace QN::ZRB::FX::HV4::Effects
