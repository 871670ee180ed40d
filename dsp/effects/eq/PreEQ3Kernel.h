#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// An input gain and three peaking bands (low, middle, high), each with a frequency, a width and a gain
// given as positions 0..1; a switch bypasses the bands and leaves the input gain.
struct PreEQ3Kernel : EffectKernel
{
    static constexpr int bandCount = 3;
    struct Limits
    {
        float lower, upper;
    };
    static constexpr std::array<Limits, bandCount> limits = {{{25, 500}, {150, 2500}, {600, 10000}}};

    void reset();
    void setSampleRate(float hz);
    void process(const float* in, float* out, int n);

    // 0..1: twice the position.
    void setInput(float x) { inputGain = 2.0f * x; }
    // lower (upper/lower)^x within the band's limits.
    void setBandFrequency(int band, float x);
    // 0.25 (1 - x) + 4 x: the band's width, 1/Q.
    void setBandWidth(int band, float x);
    // 10 x^3.322: 0 dB at 0.5, +20 dB at 1, a notch at 0.
    void setBandGain(int band, float x);
    void setBandsBypassed(float on) { bandsBypassed = on != 0.0f; }

    float frequencyOf(int band) const { return frequency[size_t(band)]; }
    float gainOf(int band) const { return gain[size_t(band)]; }

private:
    void design(int band);

    float inputGain = 1.0f;
    std::array<float, bandCount> frequency = {100, 400, 2000};
    std::array<float, bandCount> width = {2, 2, 2};
    std::array<float, bandCount> gain = {1, 1, 1};
    bool bandsBypassed = false;
    std::array<QN::ZRB::TK::BiquadSection, bandCount> bands{};
};
