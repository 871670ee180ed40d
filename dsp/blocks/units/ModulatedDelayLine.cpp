/*
 * Manages the buffer and runs the per-sample read over whole blocks.
 */
#include "dsp/blocks/units/ModulatedDelayLine.h"

#include <algorithm>
#include <bit>

namespace QN::ZRB::TK
{

void ModulatedDelayLine::allocate(int n)
{
    // The extra one keeps a delay of n within the clamp at size - 1: 1000 gives 1024, but 1024
    // gives 2048.
    size = int32_t(std::bit_ceil(uint32_t(n) + 1u));
    allocateSampleBuffer(buffer, size);
    std::fill_n(buffer.data.get(), size, 0.0f);
    writeIndex = readIndex = 0;
    fraction = 0.0f;
    prepared = true;
}

void ModulatedDelayLine::clear()
{
    // The write index stays where it is, since every slot is now silent.
    std::fill_n(buffer.data.get(), size, 0.0f);
}

void ModulatedDelayLine::process(const float* in, const float* delays, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = processSample(in[i], delays[i]);
}

void ModulatedDelayLine::release()
{
    buffer.init();
    size = 0;
    prepared = false;
}

} // namespace QN::ZRB::TK
