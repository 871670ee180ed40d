#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// One peaking band with an output gain. At 0 dB the band is a pure gain stage and leaves its section
// alone; moving the gain to 0 dB clears the section, so the band restarts from rest when it returns.
struct ParametricEqBand
{
    bool active = false;
    float fs = 44100.0f;
    int32_t blockSize = 0;
    BiquadSection section;
    float frequency = 1000.0f;
    float q = 0.7f;
    float gain = 0.0f; // dB
    float outputGain = 1.0f;

    ParametricEqBand();

    void activate() { active = true; }
    void deactivate() { active = false; }
    void setBlockSize(int n) { blockSize = n; }
    void setSampleRate(float sampleRate);
    void setFrequency(float hz);
    void setQ(float value);
    void setGain(float dB);
    void setOutputGain(float dB);
    void clearState() { section.clearState(); }
    void process(const float* in, float* out, int n);

private:
    void design();
};

} // namespace QN::ZRB::TK
