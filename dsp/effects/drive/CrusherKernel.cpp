/*
 * Clips, rounds and thins the input into out, then runs two identical low-passes over out in place
 * and scales it; the sample count carries over between blocks, so the kept samples do not depend
 * on the block size.
 */
#include "dsp/effects/drive/CrusherKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

CrusherKernel::CrusherKernel() : gainDb(gainToDb(defaultGain)), outputDb(gainToDb(defaultOutputGain)) {}

void CrusherKernel::reset()
{
    counter = 1;
    lowpass1.clearState();
    lowpass2.clearState();
}

void CrusherKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    designLowpass();
}

void CrusherKernel::setCutoff(float hz)
{
    cutoff = hz;
    designLowpass();
}

void CrusherKernel::setDecimation(float k)
{
    decimation = k >= 1.0f ? int32_t(std::min(k, float(maxDecimation))) : 1;
    // process tests the count for equality, so one already past a smaller k would miss it: at 9
    // with k = 4 it would only move further away.
    counter = 1;
}

void CrusherKernel::setGainDb(float dB)
{
    gainDb = dB;
    gain = dbToGain(dB);
}

void CrusherKernel::setOutputDb(float dB)
{
    outputDb = dB;
    outputGain = dbToGain(dB);
}

void CrusherKernel::designLowpass()
{
    designBiquadLowpass(lowpass1.b, lowpass1.a, 1.0f, cutoff, resonance, sampleRate);
    lowpass2.setCoefficients(lowpass1.b, lowpass1.a);
}

void CrusherKernel::process(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
    {
        if (counter == decimation)
        {
            const float y = std::clamp(in[i] * gain, -1.0f, 1.0f);
            // Rounds to the nearest grid point, halves upward: y / step = 2.5 gives 3 and -2.5
            // gives -2.
            out[i] = step * std::floor(y / step + 0.5f);
            counter = 1;
        }
        else
        {
            out[i] = 0.0f;
            ++counter;
        }
    }
    processInSeries(out, out, n, lowpass1, lowpass2);
    for (int i = 0; i < n; ++i)
        out[i] *= outputGain;
}
