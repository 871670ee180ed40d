/*
 * Splits every channel sample into a low band and a remainder, and lets the leveller turn down the
 * remainder alone. The split filters depend on both the sample rate and the voice type, so either
 * setter ends in the same design step. Threshold and output gain are handed to the leveller afresh
 * with each block.
 */
#include "dsp/effects/dynamics/DeEsserKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

using namespace QN::ZRB::TK;

void DeEsserKernel::prepare(int inputs, int outputs)
{
    leveller.setLayout(inputs, outputs);
    leveller.detector.activate();
    markPrepared();
}

void DeEsserKernel::release()
{
    leveller.detector.deactivate();
    markReleased();
}

void DeEsserKernel::reset()
{
    leveller.gain = 1.0f;
    leveller.detector.envelope = 0.0f;
    for (BiquadSection& filter : splitFilters)
        filter.clearState();
}

void DeEsserKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    leveller.detector.setSampleRate(fs);
    leveller.detector.setAttack(2.0f);
    leveller.detector.setRelease(25.0f);
    designSplitFilters();
}

void DeEsserKernel::setMode(float x)
{
    // Halfway, x = 0.5 gives -16.5 dB, a linear threshold of about 0.15.
    threshold = dbToGain(-23.0f * x - 5.0f);
}

void DeEsserKernel::setType(float isFemale)
{
    female = isFemale != 0.0f;
    designSplitFilters();
}

void DeEsserKernel::designSplitFilters()
{
    if (sampleRate <= 0.0f) return; // setSampleRate designs them
    for (BiquadSection& filter : splitFilters)
        designBiquadLowpass(filter.b, filter.a, 1.0f, female ? 7000.0f : 5000.0f, 0.7f, sampleRate);
}

void DeEsserKernel::process(const float* const* in, float* const* out, int n)
{
    leveller.process(in, out, n, threshold, outputGain,
                     [this](int channel, float x)
                     {
                         const float low = splitFilters[channel].tick(x);
                         // The high band is what the low-pass leaves over, so at gain 1 the two
                         // parts add up to x again, apart from rounding.
                         return LinkedLeveller::Parts{x - low, low};
                     });
}
