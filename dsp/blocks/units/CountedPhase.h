#pragma once

#include <cstdint>

namespace QN::ZRB::TK
{

// An LFO phase in cycles taken as increment × a sample counter, so that it gathers no rounding drift.
// The sample whose phase reaches 1 and the one after it both read phase 0: the counter restarts there.
struct CountedPhase
{
    int32_t counter = 0;

    float next(float increment)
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
    void restart() { counter = 0; }
};

} // namespace QN::ZRB::TK
