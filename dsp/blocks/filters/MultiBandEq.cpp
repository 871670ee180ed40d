/*
 * Filters a block through a chain of biquad sections, each designed from its band's stored
 * parameters. A parameter setter redesigns its own band when the value changes, and process reads
 * the resulting sections and the active flags without designing anything.
 */
#include "dsp/blocks/filters/MultiBandEq.h"

#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::TK
{

void MultiBandEq::setSampleRate(float sampleRate)
{
    fs = sampleRate;
    for (int i = 0; i < bandCount; ++i)
        redesign(i);
}

void MultiBandEq::clear()
{
    for (auto& s : sections)
        s.clearState();
}

bool MultiBandEq::doesSomething(int i) const
{
    switch (type[i])
    {
    case highPass:
        return frequency[i] >= 1.0f;
    case lowPass:
        return frequency[i] <= 20000.0f;
    default:
        return gain[i] != 0.0f;
    }
}

void MultiBandEq::setEnabled(int i, bool flag)
{
    enabled[i] = flag;
    active[i] = flag && doesSomething(i);
    // The section's state dates from when it last ran, so it is cleared before it joins the chain;
    // enabling a running band again clears it too.
    if (active[i]) sections[i].clearState();
}

void MultiBandEq::redesign(int i)
{
    // An unknown type leaves the section and its active flag untouched.
    if (type[i] < highPass || type[i] > lowPass) return;
    if (!doesSomething(i))
    {
        active[i] = false;
        return;
    }
    const float g = halfGain ? 0.5f * gain[i] : gain[i];
    const float slope = halfGain ? 0.5f * shelfSlope[i] : shelfSlope[i];
    float b[3], a[2];
    switch (type[i])
    {
    case highPass:
        designBiquadHighpass(b, a, 1.0f, frequency[i], passQ[i], fs);
        break;
    case lowShelf:
        designBiquadLowShelf(b, a, 1.0f, g, frequency[i], slope, fs);
        break;
    case peak:
        designBiquadPeak(b, a, 1.0f, g, frequency[i], peakQ[i], fs);
        break;
    case highShelf:
        designBiquadHighShelf(b, a, 1.0f, g, frequency[i], slope, fs);
        break;
    default:
        designBiquadLowpass(b, a, 1.0f, frequency[i], passQ[i], fs);
        break;
    }
    sections[i].setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
    // Disabled bands are designed as well, so setEnabled can switch one on without a redesign.
    active[i] = enabled[i];
}

void MultiBandEq::store(float& field, float value, int band)
{
    if (field == value) return;
    // Stored before the redesign, which reads the band's arrays.
    field = value;
    redesign(band);
}

void MultiBandEq::setType(int i, int32_t t)
{
    if (type[i] == t) return;
    type[i] = t;
    redesign(i);
}

void MultiBandEq::setGain(int i, float dB)
{
    store(gain[i], dB, i);
}

void MultiBandEq::setFrequency(int i, float hz)
{
    store(frequency[i], hz, i);
}

void MultiBandEq::setPassQ(int i, float q)
{
    store(passQ[i], q, i);
}

void MultiBandEq::setPeakQ(int i, float q)
{
    store(peakQ[i], q, i);
}

void MultiBandEq::setShelfSlope(int i, float s)
{
    store(shelfSlope[i], s, i);
}

void MultiBandEq::process(const float* in, float* out, int n)
{
    // The first active band reads in, and later ones work in place on out. With none active,
    // source stays at in and the gain loop does the copying.
    const float* source = in;
    for (int i = 0; i < bandCount; ++i)
    {
        if (!active[i]) continue;
        sections[i].process(source, out, n);
        source = out;
    }
    const float g = outputGain;
    for (int k = 0; k < n; ++k)
        out[k] = source[k] * g;
}

} // namespace QN::ZRB::TK
