#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// A circular buffer read a whole number of samples behind the write position. The owner keeps the
// delay within 0 .. maxDelay.
struct DelayLine
{
    bool prepared = false;
    int32_t readIndex = 0;
    int32_t writeIndex = 0;
    int32_t delay = 0;
    int32_t size = 0;
    SampleBuffer buffer;

    DelayLine() = default;
    DelayLine(const DelayLine&) = delete;
    DelayLine& operator=(const DelayLine&) = delete;
    ~DelayLine() { release(); }

    // size = maxDelay + 1 zeroed samples; both indices 0.
    void allocate(int maxDelay);
    void setDelay(int d)
    {
        delay = d;
        readIndex = (writeIndex + size - d) % size;
    }
    void clear();
    // Writes each input before reading, so a delay of 0 passes the input through; in may equal out.
    void process(const float* in, float* out, int n);
    // One sample of process, for loops whose input depends on what the line returned before.
    float tick(float x)
    {
        float* data = buffer.data.get();
        data[writeIndex] = x;
        const float y = data[readIndex];
        writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;
        readIndex = readIndex + 1 == size ? 0 : readIndex + 1;
        return y;
    }
    void release();
};

} // namespace QN::ZRB::TK
