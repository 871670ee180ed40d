/*
 * Knob setters turn positions into gains or filter coefficients, which process applies block by
 * block; only the two filters carry signal state between blocks.
 */
#include "dsp/effects/drive/DistortionKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>

using namespace QN::ZRB::TK;

void DistortionKernel::reset()
{
    highpass.clearState();
    lowpass.clearState();
}

void DistortionKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    // Both designs depend on the rate, so they are redone even when no knob has moved.
    designHighpass();
    designLowpass();
}

void DistortionKernel::process(const float* in, float* out, int n)
{
    highpass.process(in, out, n);
    // From here on only out is read, which lets in equal out. A gain of 10 clips filtered samples
    // beyond ±0.1.
    for (int i = 0; i < n; ++i)
        out[i] = std::clamp(out[i] * gain, -1.0f, 1.0f);
    lowpass.process(out, out, n);
    for (int i = 0; i < n; ++i)
        out[i] *= level;
}

void DistortionKernel::setLevel(float x)
{
    level = 0.473f * x * x;
}

void DistortionKernel::setCharacter(float x)
{
    if (storeIfChanged(character, x)) designHighpass();
}

void DistortionKernel::setTone(float x)
{
    if (storeIfChanged(tone, x)) designLowpass();
}

void DistortionKernel::setGain(float x)
{
    gain = dbToGain(numbers.driveDb * x);
}

void DistortionKernel::designHighpass()
{
    designOnePoleHighpass(highpass.b, highpass.a, 1.0f,
                          numbers.highpassHz + numbers.highpassSpanHz * character, sampleRate);
}

void DistortionKernel::designLowpass()
{
    // With the default numbers, tone 0.5 gives 1300 + 18700 · 0.5 = 10650 Hz.
    designOnePoleLowpass(lowpass.b, lowpass.a, 1.0f, numbers.lowpassHz + numbers.lowpassSpanHz * tone,
                         sampleRate);
}
