/*
 * Designs all the low-pass and high-pass sets when the rate is set, so that playing only copies
 * table entries into two running sections. A still pedal or auto mode picks one pair for the
 * block, while a moved pedal picks a pair for every sample.
 */
#include "dsp/effects/filter/WahKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/effects/filter/PedalSweep.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
const float outputGain = dbToGain(5.0f);
} // namespace

void WahKernel::reset()
{
    lowpass.clearState();
    highpass.clearState();
}

void WahKernel::setSampleRate(float hz)
{
    setRateAndFollower(hz, 10.0f, 2000.0f);
    for (int i = 0; i < positions; ++i)
    {
        const float f = frequencyOf(i);
        designBiquadLowpass(lowpassTable[size_t(i)].b, lowpassTable[size_t(i)].a, 1.0f, f, 4.0f, hz);
        designBiquadHighpass(highpassTable[size_t(i)].b, highpassTable[size_t(i)].a, 1.0f, 0.95f * f, 1.0f,
                             hz);
    }
}

float WahKernel::frequencyOf(int i)
{
    const float x = float(i) / float(positions - 1);
    // The square packs the positions at the low end: the first step is about 0.3 Hz, the last
    // about 38 Hz.
    return 300.0f + 1200.0f * x * x;
}

int WahKernel::indexOf(float position)
{
    // The cast truncates, so 0.99 gives 62 and only a full 1 reaches 63; the clamp keeps the index
    // inside the tables.
    return int(float(positions - 1) * std::clamp(position, 0.0f, 1.0f));
}

float WahKernel::autoPosition(float envelope) const
{
    // With the pedal at 0.2, an envelope of 0.275 gives a = 0.5 and so position 0.6.
    const float a = std::clamp((envelope - 0.05f) * 2.2222223f, 0.0f, 1.0f);
    return pedal + (1.0f - pedal) * a;
}

void WahKernel::pick(float position)
{
    const size_t i = size_t(indexOf(position));
    lowpassTable[i].loadInto(lowpass);
    highpassTable[i].loadInto(highpass);
}

// Runs the follower over the block and returns its value after the first sample.
float WahKernel::followEnvelope(const float* in, int n)
{
    if (n < 1) return 0.0f;
    const float first = detector.followBlock(in, 1);
    // The rest of the block still has to pass through, so the follower enters the next block up to
    // date.
    detector.followBlock(in + 1, n - 1);
    return first;
}

void WahKernel::process(const float* in, float* out, int n)
{
    if (autoMode || pedal == previousPedal)
    {
        // The envelope is read before filtering, which would overwrite the input of an in-place
        // block.
        pick(autoMode ? autoPosition(followEnvelope(in, n)) : pedal);
        processInSeries(in, out, n, lowpass, highpass);
    }
    else
    {
        for (int i = 0; i < n; ++i)
        {
            pick(sweptPedal(previousPedal, pedal, i, n));
            processInSeries(in + i, out + i, 1, lowpass, highpass);
        }
        // The sweep stops one step short of the pedal; the next block, now seeing a still pedal,
        // picks the set at its actual position.
        previousPedal = pedal;
    }
    for (int i = 0; i < n; ++i)
        out[i] *= outputGain;
}
