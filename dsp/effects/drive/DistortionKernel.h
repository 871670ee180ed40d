#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

// The clip-and-tone drive: a first-order high-pass, a drive gain, a hard
// clipper at ±1, a first-order low-pass tone filter and an output level. The
// pedals built on it differ only in their corner frequencies and drive range.
struct DistortionKernel : EffectKernel
{
    struct Numbers
    {
        float highpassHz = 40.0f;       // high-pass corner with the character knob at 0
        float highpassSpanHz = 760.0f;  // added at character 1; 0 keeps the corner fixed
        float lowpassHz = 1300.0f;      // tone corner with the tone knob at 0
        float lowpassSpanHz = 18700.0f; // added at tone 1
        float driveDb = 45.0f;          // drive gain with the gain knob at 1
    };

    explicit DistortionKernel(const Numbers& numbers) : numbers(numbers) {}

    void reset();
    void setSampleRate(float fs);
    // in may equal out.
    void process(const float* in, float* out, int n);

    // Knob positions 0..1.
    void setLevel(float x);     // level 0.473·x²
    void setCharacter(float x); // high-pass corner
    void setTone(float x);      // low-pass corner
    void setGain(float x);      // drive 0 dB .. driveDb

    Numbers numbers;
    float tone = 0.0f;
    float character = 0.0f;
    float gain = 1.0f;
    float level = 1.0f;
    QN::ZRB::TK::FirstOrderSection highpass;
    QN::ZRB::TK::FirstOrderSection lowpass;

private:
    void designHighpass();
    void designLowpass();
};
