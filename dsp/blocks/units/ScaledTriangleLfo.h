#pragma once

#include <cmath>

namespace QN::ZRB::TK
{

// Phase-accumulator triangle from -amplitude at phase 0 to +amplitude at phase 0.5.
struct ScaledTriangleLfo
{
    float fs = 0.0f;
    float amplitude = 0.0f; // set directly by the owner
    float phase = 0.0f;     // 0 .. 1
    float rate = 0.0f;      // Hz
    float increment = 0.0f; // rate/fs

    void setSampleRate(float sampleRate)
    {
        fs = sampleRate;
        if (fs != 0.0f) increment = rate / fs;
    }
    void setRate(float hz)
    {
        rate = hz;
        if (fs != 0.0f) increment = hz / fs;
    }
    void process(float* out, int n)
    {
        const float amp = amplitude, inc = increment;
        float p = phase;
        for (int i = 0; i < n; ++i)
        {
            out[i] = amp * (1.0f - 4.0f * std::fabs(p - 0.5f));
            p += inc;
            if (p > 1.0f) p -= 1.0f;
        }
        phase = p;
    }
};

} // namespace QN::ZRB::TK
