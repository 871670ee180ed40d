#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/acoustic/SolaTimeStretcher.h"
#include "dsp/effects/common/EffectKernel.h"

#include <vector>

// Adds the octave strings of a twelve-string guitar: the input band-limited to 800 Hz .. 3200 Hz, taken
// at every second sample (an octave up at half the length) and stretched back to its length by
// overlap-add segments of 1/80 s, mixed in at the "Mix" level.
struct Acoustic12StringKernel : EffectKernel
{
    void release();
    void reset();
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t frames);
    void process(const float* in, float* out, int n);

    void setLevelParameter(float x) { mix = x; }

    int leadingSilence() const { return stretcher.leadingSilence(); }

private:
    void configure();

    float mix = 0.5f;
    QN::ZRB::TK::BiquadSection highpass;
    QN::ZRB::TK::BiquadSection lowpass;
    SolaTimeStretcher stretcher;
    bool oddSample = false; // whether the next band sample is skipped
    std::vector<float> bandBuffer, octaveBuffer;
};
