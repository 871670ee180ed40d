#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// A phaser of four to six second-order all-pass stages (each the square of a first-order RC all-pass)
// whose resistors are light-dependent, lit by an RC relaxation oscillator, with optional feedback around
// the chain and an equal dry/wet mix. The four "Intensity" settings choose the number of stages, the
// feedback and how the oscillator drives the light-dependent resistor. The stages take new coefficients
// once every 64 samples, from the oscillator's value at the end of that stretch. It allocates nothing.
struct Phazer10Kernel : EffectKernel
{
    static constexpr int maxStages = 10;
    static constexpr int updatePeriod = 64;

    // The charge and discharge of a capacitor between a third and a half of a 9 V supply, through R
    // and 10 uF: a rise of tau ln(4/3) and a fall of tau ln(3/2), in samples.
    struct RelaxationOscillator
    {
        float resistance = 7500.0f; // ohms
        float rise = 0.0f;
        float fall = 0.0f;
        float position = 0.0f;
        float sampleRate = 0.0f;

        // New rise and fall for the resistance and rate; the position keeps its fraction of the cycle.
        void updateTiming();
        // Moves on by one update period and returns the capacitor voltage there.
        float step();
    };

    int32_t intensityIndex = 0;
    float speed = 0.6796875f;
    int32_t stageCount = 2;
    float lightOffset = 0.0f;
    float lightScale = 0.22f;
    float feedbackGain = 0.0f;
    int32_t samplesToUpdate = 0;
    float feedbackSample = 0.0f;
    RelaxationOscillator lfo;
    float stageResistance = 0.0f; // ohms, the light-dependent resistor in parallel with 20 kohm
    std::array<QN::ZRB::TK::BiquadSection, maxStages> stages{};
    float dryGain = 0.5f;
    float wetGain = 0.5f;

    Phazer10Kernel();

    // Restarts the oscillator at the start of its rise, clears the stages and the feedback and forces a
    // coefficient update on the next sample.
    void reset();
    void setSampleRate(float fs);
    // 0..3; other values are ignored.
    void setIntensity(float index);
    // The knob position 0..1: the oscillator's period runs from 6.98 s down to 0.052 s.
    void setSpeed(float x);
    // Sample by sample; in may equal out.
    void process(const float* in, float* out, int n);

    // The stage resistance the light-dependent resistor gives at an oscillator voltage v.
    float resistanceAt(float v) const;

private:
    void applyIntensity();
    void setTimingResistance();
    void designStages();
};
