/*
 * Scales the input into the output buffer, then runs three peaking bands over it in place. Each
 * setter turns a 0..1 position into a physical value and redesigns its own band.
 */
#include "dsp/effects/eq/PreEQ3Kernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <cmath>

using namespace QN::ZRB::TK;

void PreEQ3Kernel::reset()
{
    for (BiquadSection& band : bands)
        band.clearState();
}

void PreEQ3Kernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    for (int band = 0; band < bandCount; ++band)
        design(band);
    // The filter states were built up at the old rate, so they are cleared.
    reset();
}

void PreEQ3Kernel::setBandFrequency(int band, float x)
{
    const Limits& l = limits[size_t(band)];
    // Interpolates between the logarithms of the limits: the low band at x = 0.5 gives sqrt(25 *
    // 500), about 112 Hz.
    frequency[size_t(band)] = std::exp((1.0f - x) * std::log(l.lower) + x * std::log(l.upper));
    design(band);
}

void PreEQ3Kernel::setBandWidth(int band, float x)
{
    width[size_t(band)] = 0.25f * (1.0f - x) + 4.0f * x;
    design(band);
}

void PreEQ3Kernel::setBandGain(int band, float x)
{
    gain[size_t(band)] = 10.0f * std::pow(x, 3.322f);
    design(band);
}

// (w + a g s + s^2/w) / (w + a s + s^2/w): gain g at w and Q 1/a.
void PreEQ3Kernel::design(int band)
{
    if (sampleRate <= 0.0f) return;
    const float w = 6.2831855f * frequency[size_t(band)], a = width[size_t(band)], g = gain[size_t(band)];
    float b[3], den[2];
    // Coefficients go in by rising power of s. At s = jw the w and s^2/w terms cancel, leaving a g
    // s / (a s) = g.
    bilinearSecondOrder(b, den, w, a * g, 1.0f / w, w, a, 1.0f / w, sampleRate);
    bands[size_t(band)].setCoefficients(b, den);
}

void PreEQ3Kernel::process(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = inputGain * in[i];
    // Bypassed bands are not run, so their states stay frozen until they are switched back in.
    if (bandsBypassed) return;
    processInSeries(out, out, n, bands[0], bands[1], bands[2]);
}
