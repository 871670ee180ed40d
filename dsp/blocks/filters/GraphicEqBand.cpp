#include "dsp/blocks/filters/GraphicEqBand.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{

void GraphicEQBand::updateEffectiveQ()
{
    if (sampleRate == 0.0f) return;
    const float w = 2.0f * std::numbers::pi_v<float> * frequency / sampleRate;
    effectiveQ = 1.0f / (2.0f * std::sinh(std::asinh(1.0f / (2.0f * q)) * w / std::sin(w)));
}

void GraphicEQBand::redesign()
{
    if (sampleRate == 0.0f) return;
    float b[3], a[2];
    designBiquadPeak(b, a, 1.0f, gainDb, frequency, effectiveQ, sampleRate);
    section.setCoefficients(b, a);
}

void GraphicEQBand::setQ(float value)
{
    q = value;
    updateEffectiveQ();
    redesign();
}

void GraphicEQBand::setFrequency(float hz)
{
    frequency = hz;
    updateEffectiveQ();
    redesign();
}

void GraphicEQBand::setSampleRate(float fs)
{
    sampleRate = fs;
    updateEffectiveQ();
    redesign();
}

void GraphicEQBand::setGain(float dB)
{
    gainDb = dB;
    redesign();
}

} // namespace QN::ZRB::TK
