#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

#include <vector>

// A circuit-derived wah with a switchable contour stage and an automatic off switch. The wah is one
// double-precision section whose analog coefficients are linear in the resistance of a logarithmic
// 400 kilohm pedal potentiometer, between fixed sections of the circuit. The contour stage is a
// fifth-order filter linear in its potentiometer, an asymmetric clip and a level. With auto off on, a
// pedal resting at heel longer than the delay fades to the dry signal over 25 samples, and moving it
// fades the wah back in.
struct MorlandContourWahKernel : EffectKernel
{
    static constexpr float clipLow = -4.91f;
    static constexpr float clipHigh = 4.09f;
    static constexpr int fadeLength = 25;

    void reset();
    // Redesigns every section, unless the rate is the one held.
    void setSampleRate(float hz);
    // Sizes the dry copy an in-place block needs for its cross-fades.
    void setMaxBlockSize(int32_t frames);
    void process(const float* in, float* out, int n);

    void setPedal(float x);
    void setContour(float x);
    // 0.248 to 1.
    void setContourLevel(float x) { contourLevel = (100.0f * x + 33.0f) / 133.0f; }
    void setContourOn(float on) { contourOn = on != 0.0f; }
    // Seconds the pedal rests at heel before auto off.
    void setDelayTime(float seconds);
    void setAutoOff(float on);

    // The pedal potentiometer's resistance in ohms: 1000 + 400000 (1 - pedal)^3.321928.
    static double pedalResistance(float pedal);
    const QN::ZRB::TK::BiquadSectionD& wah() const { return wahSection; }
    int32_t autoOffDelaySamples() const { return delaySamples; }

private:
    void designWah();
    void designContour();
    void play(const float* in, float* out, int n);
    // Returns false when the block is dry.
    bool checkRest(int n);
    void crossFade(const float* dry, float* out, int n);

    QN::ZRB::TK::FirstOrderSection inputSection;
    QN::ZRB::TK::BiquadSection voicingSection;
    QN::ZRB::TK::BiquadSectionD wahSection;
    QN::ZRB::TK::FifthOrderSectionD contourFilter;
    QN::ZRB::TK::FirstOrderSection outputSection;
    float inputGain = 3.9810717f;
    float outputGain = 10.0f;
    float contourLevel = 1.0f;
    float pedal = 0.5f;
    float contour = 0.5f;
    bool contourOn = false;
    bool autoOff = false;
    int32_t restCounter = 0;
    float delayTime = 0.0f;
    int32_t delaySamples = 0;
    bool engaged = false;
    bool fadeInPending = true;
    std::vector<float> dry;
};
