#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/effects/common/EffectKernel.h"

// An analogue-style octave down: a flip-flop toggled at every rising zero crossing of the low-passed
// input runs at half its frequency; the square takes the input's envelope, is smoothed, gently
// saturated and mixed with the direct signal.
struct OctaverKernel : EffectKernel
{
    // The saturation curve, nine points evenly over -1..1, held at its ends beyond them.
    static constexpr float shaperCurve[] = {-1.0f, -0.75f, -0.5f, -0.25f, 0.0f, 0.35f, 0.59f, 0.81f, 1.0f};

    bool wasPositive = false;
    float square = 1.0f;
    float directGain = 1.0f;
    float octaveGain = 1.0f;
    QN::ZRB::TK::EnvelopeFollower follower;
    QN::ZRB::TK::TransferCurveTable shaper;
    QN::ZRB::TK::BiquadSection inputFilter;
    QN::ZRB::TK::BiquadSection octaveFilter;

    void prepare();
    void release();
    // Restarts the flip-flop at +1 and clears the filters and the envelope.
    void reset();
    void setSampleRate(float hz);
    // Both levels are the square of the knob position 0..1.
    void setDirect(float x) { directGain = x * x; }
    void setOctave(float x) { octaveGain = x * x; }
    // In may equal out.
    void process(const float* in, float* out, int n);
};
