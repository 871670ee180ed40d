#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::TK
{

// One peaking band of the graphic equalisers. Its Q is corrected for the bilinear transform so that
// the band keeps its analogue bandwidth near the Nyquist frequency. The owner runs `section` on its
// samples. With sample rate 0 the setters only store their values.
struct GraphicEQBand
{
    BiquadSection section;
    float gainDb = 0.0f;
    float frequency = 0.0f;
    float effectiveQ = 0.0f;
    float q = 0.0f; // nominal
    float sampleRate = 0.0f;

    void setQ(float value);
    void setFrequency(float hz);
    void setGain(float dB);
    void setSampleRate(float fs);

private:
    void updateEffectiveQ();
    void redesign();
};

} // namespace QN::ZRB::TK
