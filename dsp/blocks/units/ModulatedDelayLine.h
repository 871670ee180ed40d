#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TableIndex.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// A power-of-two circular buffer read at a fractional delay that may change every sample, with linear
// interpolation towards the older neighbour. Delays are clamped to [0, size - 1] (NaN to 0).
struct ModulatedDelayLine
{
    bool prepared = false;
    int32_t size = 0; // a power of two
    int32_t writeIndex = 0;
    int32_t readIndex = 0;
    float fraction = 0.0f;
    SampleBuffer buffer;

    ModulatedDelayLine() = default;
    ModulatedDelayLine(const ModulatedDelayLine&) = delete;
    ModulatedDelayLine& operator=(const ModulatedDelayLine&) = delete;
    ~ModulatedDelayLine() { release(); }

    // size = the smallest power of two above n, zeroed.
    void allocate(int n);
    void setDelay(float d)
    {
        const TableCell cell = tableCell(d, size - 1);
        readIndex = (size - 1) & (writeIndex - cell.index);
        fraction = cell.fraction;
    }
    void clear();

    // Writes x, then reads `delay` samples behind it.
    float processSample(float x, float delay)
    {
        float* data = buffer.data.get();
        const int32_t mask = size - 1;
        data[writeIndex] = x;
        setDelay(delay);
        const float c = data[readIndex];
        const float y = c + fraction * (data[mask & (readIndex - 1)] - c);
        writeIndex = mask & (writeIndex + 1);
        return y;
    }
    // One delay per sample; in may equal out.
    void process(const float* in, const float* delays, float* out, int n);
    void release();
};

} // namespace QN::ZRB::TK
