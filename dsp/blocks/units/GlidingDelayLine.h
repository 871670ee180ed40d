#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// A circular buffer read at a fractional delay that glides to each new target at a constant speed:
// with step = 1 - current/target per sample, every glide lasts as many samples as the new delay, so a
// lengthening delay lowers the pitch of what is read and a shortening one raises it. A target of 0
// is reached at once. The delay never leaves 0 .. size - 1, also when the line is resized shorter.
struct GlidingDelayLine
{
    bool prepared = false;
    int32_t writeIndex = 0;
    float target = 0.0f; // samples
    int32_t size = 0;
    float current = 0.0f; // the delay in use
    float from = 0.0f;
    float glideTarget = 0.0f;
    float step = 0.0f; // change of current per sample
    SampleBuffer samples;

    // size = maxDelay + 1 zeroed samples, write index 0; the delay and its glide are kept (limited to
    // maxDelay).
    void allocate(int maxDelay);
    void release();
    // Silences the line; the delay and its glide are kept.
    void clear();
    void setDelay(float d);

    // Writes x, moves the delay one step along its glide and returns the sample read that far behind
    // the write position (x itself at delay 0), interpolated linearly.
    float tick(float x)
    {
        float* data = samples.data.get();
        data[writeIndex] = x;
        glide();
        float p = float(writeIndex) - current;
        if (p < 0.0f) p += float(size);
        int32_t i = int32_t(p);
        const float f = p - float(i);
        if (i >= size) i -= size; // p rounded up to size
        const int32_t next = i + 1 == size ? 0 : i + 1;
        const float r = data[i] * (1.0f - f) + f * data[next];
        writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;
        return r;
    }

private:
    void retarget();
    void glide()
    {
        if (from == glideTarget) return;
        current += step;
        if ((step < 0.0f && current <= glideTarget) || (step > 0.0f && current >= glideTarget))
            current = from = glideTarget;
    }
};

} // namespace QN::ZRB::TK
