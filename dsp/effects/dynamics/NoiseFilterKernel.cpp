/*
 * Follows the input's envelope over the whole block, then filters the block in runs, each with
 * coefficients copied from a table designed when the sample rate is set. The running filter is
 * separate from the table, whose entries only supply coefficients. The position within the current
 * stretch outlives the call, so a pick can fall in the middle of a block.
 */
#include "dsp/effects/dynamics/NoiseFilterKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>

using namespace QN::ZRB::TK;

namespace
{
const float quietLevel = dbToGain(-30.0f), loudLevel = dbToGain(-9.0f), makeup = dbToGain(2.0f);
} // namespace

void NoiseFilterKernel::prepare()
{
    detector.activate();
    markPrepared();
}

void NoiseFilterKernel::release()
{
    detector.deactivate();
    markReleased();
}

void NoiseFilterKernel::reset()
{
    filter.clearState();
    detector.envelope = 0.0f;
    stretchPosition = 0;
}

void NoiseFilterKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    detector.setSampleRate(fs);
    detector.setAttack(1.0f);
    detector.setRelease(800.0f);
    for (int i = 0; i < filterCount; ++i)
    {
        BiquadSection& section = lowpassTable[size_t(i)];
        designBiquadLowpass(section.b, section.a, 1.0f, 270.0f + 1600.0f * float(i) / 63.0f, 0.7f, fs);
    }
}

void NoiseFilterKernel::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    allocateSampleBuffer(envelopeBuffer, frames);
}

int NoiseFilterKernel::filterIndexFor(float envelope) const
{
    const float level = std::clamp((envelope - quietLevel) / (loudLevel - quietLevel), 0.0f, 1.0f);
    // The weights add up to 1, so the index stays within 0..63. At openness 0.5 and a quiet
    // envelope it is 63·0.265625 = 16.7, cut to 16, a corner near 676 Hz.
    return int(63.0f * (0.46875f * level + 0.53125f * openness));
}

void NoiseFilterKernel::process(const float* in, float* out, int n)
{
    float* envelope = envelopeBuffer.data.get();
    // The envelope is taken before any filtering because out may overwrite in.
    detector.process(in, envelope, n);
    for (int i = 0; i < n;)
    {
        if (stretchPosition == 0)
        {
            const BiquadSection& chosen = lowpassTable[size_t(filterIndexFor(envelope[i]))];
            filter.setCoefficients(chosen.b, chosen.a);
        }
        // A run ends with the block or the stretch, whichever is first: with a largest block of
        // 512, position 300 and n = 400, the runs are 212 and 188 samples, with a new pick between
        // them.
        const int run = std::min(n - i, maxBlockSize - stretchPosition);
        filter.process(in + i, out + i, run);
        stretchPosition = (stretchPosition + run) % maxBlockSize;
        i += run;
    }
    for (int i = 0; i < n; ++i)
        out[i] *= makeup;
}
