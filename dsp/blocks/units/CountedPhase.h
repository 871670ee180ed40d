#pragma once

#include <cstdint>

namespace QN::ZRB::TK
{

// An LFO phase made from an integer sample counter: each step reads phase = increment x counter; once that
// reaches 1 the counter restarts at 0 and the step reads 0, so every cycle begins exactly at phase 0 and
// no rounding accumulates. The owner sets the increment (cycles per sample).
struct CountedPhase
{
    int32_t counter = 0;
    float increment = 0.0f;

    float step()
    {
        const float phase = increment * float(counter);
        if (phase >= 1.0f)
        {
            counter = 0;
            return 0.0f;
        }
        ++counter;
        return phase;
    }
    // Steps n >= 1 times and returns the phase of the last step.
    float advance(int n)
    {
        float phase = 0.0f;
        for (int i = 0; i < n; ++i)
            phase = step();
        return phase;
    }
    void restart() { counter = 0; }
};

} // namespace QN::ZRB::TK
