/*
 * Implements a ring in which the read index trails the write index by the delay, both wrapping at
 * size; allocate must come before clear or process.
 */
#include "dsp/blocks/units/DelayLine.h"

#include <algorithm>

namespace QN::ZRB::TK
{

void DelayLine::allocate(int maxDelay)
{
    // The extra slot keeps a delay of maxDelay distinct from a delay of 0.
    size = maxDelay + 1;
    allocateSampleBuffer(buffer, size);
    std::fill_n(buffer.data.get(), size, 0.0f);
    // Equal indices mean no delay, whatever the delay field holds, until setDelay or clear runs.
    readIndex = writeIndex = 0;
    prepared = true;
}

void DelayLine::clear()
{
    std::fill_n(buffer.data.get(), size, 0.0f);
    writeIndex = 0;
    readIndex = (size - delay) % size;
}

void DelayLine::process(const float* in, float* out, int n)
{
    float* data = buffer.data.get();
    const int32_t length = size;
    int32_t w = writeIndex, r = readIndex;
    for (int i = 0; i < n; ++i)
    {
        data[w] = in[i];
        out[i] = data[r];
        w = w + 1 == length ? 0 : w + 1;
        r = r + 1 == length ? 0 : r + 1;
    }
    writeIndex = w;
    readIndex = r;
}

void DelayLine::release()
{
    buffer.init();
    size = 0;
    prepared = false;
}

} // namespace QN::ZRB::TK
