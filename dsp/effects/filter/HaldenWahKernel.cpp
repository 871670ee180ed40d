/*
 * Plays a wah by loading one of the precomputed coefficient sets into a single resonant filter
 * whose state runs on. setSampleRate builds the sets and the fixed filters; process then chooses
 * the set once per block, or for each sample while the pedal moves, and finish adds the optional
 * tone filter and gain.
 */
#include "dsp/effects/filter/HaldenWahKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/effects/filter/PedalSweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
// Auto mode: an envelope from -44.5 dBFS to -19.5 dBFS lifts the position by 0 to 1.
const float autoFloor = dbToGain(-44.5f);
// Linear in amplitude, not in decibels: -32 dBFS, midway in decibels, lifts by only about 0.19. It
// reads autoFloor, which must stay declared above it.
const float autoScale = 1.0f / (dbToGain(-19.5f) - autoFloor);

} // namespace

HaldenWahKernel::HaldenWahKernel(const Numbers& numbers)
    : numbers(numbers), outputGain(dbToGain(numbers.outputGainDb)), resonances(numbers.resonances())
{
}

void HaldenWahKernel::reset()
{
    rumbleFilter.clearState();
    inputFilter.clearState();
    wahFilter.clearState();
    outputFilter.clearState();
    toneFilter.clearState();
}

void HaldenWahKernel::setSampleRate(float hz)
{
    setRateAndFollower(hz, 200.0f, 200.0f);
    for (int i = 0; i < positions; ++i)
    {
        const Resonance& r = resonances[size_t(i)];
        const float w = float(2.0 * std::numbers::pi * r.hz), c = dbToGain(float(r.gainDb));
        CoefficientSet& set = wahTable[size_t(i)];
        // The section is c (s^2 + numerator1 s + numerator0) / (s^2 + (w / Q) s + w^2),
        // coefficients passed from the constant term up; c scales the whole numerator.
        bilinearSecondOrder(set.b, set.a, c * float(numbers.numerator0), c * float(numbers.numerator1), c,
                            w * w, w / float(r.q), 1.0f, hz);
    }
    numbers.input.designInto(inputFilter, hz);
    numbers.output.designInto(outputFilter, hz);
    // At 0 Hz no design is made, yet filterBlock still runs this filter with the coefficients it
    // already has; toneFilter is skipped in finish instead.
    if (numbers.rumbleHz > 0.0f)
        designSection(rumbleFilter, designBiquadHighpass, 1.0f, numbers.rumbleHz, 0.4f, hz);
    if (numbers.toneHz > 0.0f) designSection(toneFilter, designBiquadLowpass, 1.0f, numbers.toneHz, 0.1f, hz);
    // The table now holds sets for the new rate, so the filter must be reloaded from it.
    pick(pedal);
}

int HaldenWahKernel::rowOf(float position)
{
    // The cast truncates: 0.5 gives 63.5 and picks row 63, and row 127 needs the full 1.
    return int(float(positions - 1) * std::clamp(position, 0.0f, 1.0f));
}

float HaldenWahKernel::autoPosition(float envelope) const
{
    const float lift = std::clamp((envelope - autoFloor) * autoScale, 0.0f, 1.0f);
    return std::clamp(pedal + lift, 0.0f, 1.0f);
}

void HaldenWahKernel::pick(float position)
{
    wahTable[size_t(rowOf(position))].loadInto(wahFilter);
}

void HaldenWahKernel::process(const float* in, float* out, int n)
{
    if (autoMode)
    {
        // The envelope is taken over the whole block before filtering, as out may overwrite in; an
        // empty block counts as envelope 0.
        const float envelope = detector.followBlock(in, n);
        pick(autoPosition(n > 0 ? envelope : 0.0f));
        filterBlock(in, out, n);
    }
    else if (pedal == previousPedal)
    {
        // Picked again even with a still pedal, because auto mode may have left another set
        // loaded.
        pick(pedal);
        filterBlock(in, out, n);
    }
    else
        sweep(in, out, n);
    finish(out, n);
}

void HaldenWahKernel::filterBlock(const float* in, float* out, int n)
{
    processInSeries(in, out, n, rumbleFilter, inputFilter, wahFilter, outputFilter);
}

void HaldenWahKernel::sweep(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
    {
        // One sample per pick, so each sample of the block gets the set for its own point of the
        // sweep.
        pick(sweptPedal(previousPedal, pedal, i, n));
        filterBlock(in + i, out + i, 1);
    }
    previousPedal = pedal;
}

void HaldenWahKernel::finish(float* out, int n)
{
    if (numbers.toneHz > 0.0f) toneFilter.process(out, out, n);
    if (outputGain != 1.0f)
        for (int i = 0; i < n; ++i)
            out[i] *= outputGain;
}
