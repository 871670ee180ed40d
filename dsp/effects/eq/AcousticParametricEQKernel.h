#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// Two peaking bands of Q 0.7 in series, each with its own level and frequency; a band at exactly 0 dB
// is skipped, and setting it back to 0 dB clears it so that it restarts from rest.
struct AcousticParametricEQKernel : EffectKernel
{
    void reset();
    void setSampleRate(float hz);
    void process(const float* in, float* out, int n);

    void setLevel1(float dB) { setLevel(0, dB); }
    void setLevel2(float dB) { setLevel(1, dB); }
    void setFrequency1(float hz) { setFrequency(0, hz); }
    void setFrequency2(float hz) { setFrequency(1, hz); }

private:
    void setLevel(int band, float dB);
    void setFrequency(int band, float hz);
    void design();

    std::array<QN::ZRB::TK::BiquadSection, 2> bands{};
    std::array<float, 2> frequency = {1000.0f, 1000.0f};
    std::array<float, 2> level = {0.0f, 0.0f};
};
