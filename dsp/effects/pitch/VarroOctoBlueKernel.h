#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>
#include <cmath>

// An octave-divider fuzz on logic levels 0 and 9: the filtered, amplified input drives a Schmitt
// trigger, two flip-flops divide its square by two and four, and the squares at the input frequency
// and two octaves down, each gated by the input's envelope through a response curve, meet in a
// constant-power blend before two output filters.
struct VarroOctoBlueKernel : EffectKernel
{
    static constexpr int curveSize = 721; // envelope 0..81
    static constexpr float curveTop = 81.0f;
    static constexpr float threshold = 0.22278f;
    static constexpr float high = 9.0f; // the logic level of a set output

    float blendSetting = 0.5f;
    float blendGain = 0.65f;
    float blendOther = otherShare(0.65f); // the two-octave gain, sqrt(1 - blendGain²)
    float outputSetting = 0.5f;
    float outputCube = 0.125f;
    QN::ZRB::TK::FirstOrderSection inputHighpass;
    QN::ZRB::TK::BiquadSection inputLowpass;
    QN::ZRB::TK::FirstOrderSection inputShelf;
    QN::ZRB::TK::FirstOrderSection outputLowpass;
    QN::ZRB::TK::TransferCurveTable envelopeCurve;
    QN::ZRB::TK::FirstOrderSection outputHighpass;
    QN::ZRB::TK::EnvelopeFollower follower;
    float triggerLevel = 0.0f;
    float previousInput = 0.0f;
    float oneOctaveLevel = 0.0f;
    float twoOctaveLevel = 0.0f;

    // The envelope response on its grid, completed once through its telling values.
    static const std::array<float, curveSize>& curveValues();

    void prepare();
    void release();
    // Clears every filter and the envelope and sets the trigger and both flip-flops low.
    void reset();
    void setSampleRate(float hz);
    // Output cube x³ scales the output high-pass; redesigns only when x moved.
    void setOutput(float x);
    // Blend gain 0.3 + 0.7 x of the fundamental against sqrt(1 - g²) of the two-octave square.
    void setBlend(float x);
    // In may equal out.
    void process(const float* in, float* out, int n);

private:
    static float otherShare(float g) { return std::sqrt(1.0f - g * g); }
    void designOutputHighpass();
};
