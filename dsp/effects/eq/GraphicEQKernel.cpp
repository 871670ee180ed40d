/*
 * Cascades the peaking bands whose gain is not 0 dB and scales the result by the output gain. A
 * gain change redesigns just that band, a sample rate change all of them.
 */
#include "dsp/effects/eq/GraphicEQKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"

#include <cstring>

using namespace QN::ZRB::TK;

void GraphicEQKernel::reset()
{
    for (BiquadSection& band : bands)
        band.clearState();
}

void GraphicEQKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    for (int band = 0; band < bandCount; ++band)
        design(band);
}

void GraphicEQKernel::setGain(int band, float dB)
{
    bandGain[size_t(band)] = dB;
    design(band);
}

void GraphicEQKernel::setGainDb(float dB)
{
    outputGain = dbToGain(dB);
}

void GraphicEQKernel::design(int band)
{
    if (sampleRate <= 0.0f) return;
    designSection(bands[size_t(band)], designBiquadPeak, 1.0f, bandGain[size_t(band)],
                  frequencies[size_t(band)], numbers.q, sampleRate);
}

void GraphicEQKernel::process(const float* in, float* out, int n)
{
    // source is the input until a band has run and the output from then on, so no initial copy is
    // needed. With all bands at 0 dB the last loop reads the input directly.
    const float* source = in;
    for (int band = 0; band < bandCount; ++band)
        if (bandGain[size_t(band)] != 0.0f)
        {
            bands[size_t(band)].process(source, out, n);
            source = out;
        }
    for (int i = 0; i < n; ++i)
        out[i] = source[i] * outputGain;
}
