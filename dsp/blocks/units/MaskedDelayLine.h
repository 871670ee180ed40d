#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// A circular line of a power-of-two capacity whose read position trails the write position by `length`
// samples; indices wrap with a mask. The buffer only grows: a length that fits keeps it, so a length equal
// to the capacity delays by exactly the capacity (read before write at the same index).
struct MaskedDelayLine
{
    SampleBuffer buffer;
    int32_t length = 0;
    int32_t capacity = 0;
    uint32_t writeIndex = 0;
    uint32_t readIndex = 0;

    // Grows the buffer to the smallest power of two above `samples` when it holds fewer, then clears.
    void setLength(int32_t samples);
    // Zeroes the first `length` samples (they are read before they are first written); the write position
    // goes to `length`, the read position to 0.
    void clear();
    void release();

    uint32_t mask() const { return uint32_t(capacity - 1); }
    float* data() { return buffer.data.get(); }
};

} // namespace QN::ZRB::TK
