/*
 * Filters a block through one peaking section and then scales it, redesigning the section whenever
 * the sample rate is set or a parameter changes value.
 */
#include "dsp/blocks/filters/ParametricEqBand.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::TK
{

ParametricEqBand::ParametricEqBand()
{
    // Gives the section coefficients for the default settings before any setter runs.
    design();
}

void ParametricEqBand::design()
{
    float b[3], a[2];
    designBiquadPeak(b, a, 1.0f, gain, frequency, q, fs);
    section.setCoefficients(b, a);
}

void ParametricEqBand::setSampleRate(float sampleRate)
{
    fs = sampleRate;
    design();
}

void ParametricEqBand::setFrequency(float hz)
{
    if (hz == frequency) return;
    frequency = hz;
    design();
}

void ParametricEqBand::setQ(float value)
{
    if (value == q) return;
    q = value;
    design();
}

void ParametricEqBand::setGain(float dB)
{
    if (dB == gain) return;
    gain = dB;
    design();
    // Reached only when the gain has changed, so setting 0 dB again does nothing.
    if (dB == 0.0f) section.clearState();
}

void ParametricEqBand::setOutputGain(float dB)
{
    outputGain = dbToGain(dB);
}

void ParametricEqBand::process(const float* in, float* out, int n)
{
    const float g = outputGain;
    // Frequency and Q changes still redesign the section while it is bypassed, so its coefficients
    // are current when the gain leaves 0 dB.
    if (gain == 0.0f)
    {
        for (int i = 0; i < n; ++i)
            out[i] = in[i] * g;
        return;
    }
    section.process(in, out, n);
    for (int i = 0; i < n; ++i)
        out[i] *= g;
}

} // namespace QN::ZRB::TK
