#pragma once

namespace QN::ZRB::TK
{

// Rising ramp from -1 to +1. Once the phase has passed 1 it restarts at 0 (it is not wrapped), so every
// cycle begins exactly at -1. The owner sets phase and increment (cycles per sample) directly.
struct SawtoothLfo
{
    float phase = 0.0f;
    float increment = 0.0f;

    void process(float* out, int n)
    {
        const float inc = increment;
        float p = phase;
        for (int i = 0; i < n; ++i)
        {
            const float x = p > 1.0f ? 0.0f : p;
            p = x + inc;
            out[i] = 2.0f * x - 1.0f;
        }
        phase = p;
    }
};

} // namespace QN::ZRB::TK
