#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// An arbitrary waveform, defined by its owner over the unit interval, stepped by an integer sample
// counter whose period is a whole number of samples. With the half-period offset the waveform is read
// half a period ahead (the second channel of a stereo pair). The owner sets a positive period before
// reading values.
struct TableLfo
{
    TransferCurveTable waveform;
    int32_t period = 0;
    int32_t counter = 0;
    bool halfPeriodOffset = false;

    void setPeriod(int32_t samples)
    {
        period = samples;
        if (period != 0) counter %= period;
    }
    void setHalfPeriodOffset(bool flag) { halfPeriodOffset = flag; }
    void resetPhase() { counter = 0; }

    // The counter stays in [0, period), so each wrap is one comparison rather than a division.
    float next()
    {
        int32_t k = counter;
        if (halfPeriodOffset)
        {
            k += period / 2;
            if (k >= period) k -= period;
        }
        const float value = waveform.lookup(float(k) / float(period));
        if (++counter >= period) counter = 0;
        return value;
    }
    void process(float* out, int n)
    {
        for (int i = 0; i < n; ++i)
            out[i] = next();
    }
};

} // namespace QN::ZRB::TK
