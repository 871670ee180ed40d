#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

// An overdrive with a clean blend and a switchable boost. After a 20 Hz high-pass the signal splits into
// a driven path (a gain-dependent filter, an optional voicing shelf, a hard clipper and a tone filter)
// and a clean path (a low-end shelf, a gain-dependent bass bump and a tone-dependent mid peak); "Mix"
// blends them and never removes the clean path entirely.
struct TyranMoellerKernel : EffectKernel
{
    float inputGain = 1.0f;
    QN::ZRB::TK::BiquadSection inputFilter;
    QN::ZRB::TK::BiquadSection gainFilter;
    QN::ZRB::TK::FirstOrderSection voiceFilter;
    QN::ZRB::TK::BiquadSection toneFilter;
    QN::ZRB::TK::FirstOrderSection wetHighpass;
    QN::ZRB::TK::FirstOrderSection cleanShelf;
    QN::ZRB::TK::FirstOrderSection cleanHighpass;
    QN::ZRB::TK::BiquadSection bassBump;
    QN::ZRB::TK::BiquadSection midPeak;
    float level = 1.0f;
    float boostGain = 1.0f;
    float outputGain = 1.0f;
    bool voice = false;
    float gain = 0.5f;
    float tone = 0.5f;
    float mix = 0.0f;
    bool boostActive = false;

    void reset();
    void setSampleRate(float hz);
    // Knob positions 0..1; "Gain" and "Tone" redesign their filters when the value changed.
    void setGain(float x);
    void setTone(float x);
    void setMix(float x) { mix = x; }
    void setLevel(float x) { level = x; }
    // Any value but 0 switches the voicing on; the voicing shelf starts from rest either way.
    void setVoice(float v);
    // 0 to +15 dB.
    void setBoost(float x);
    // Only the value 1 switches the boost on.
    void setBoostActive(float v) { boostActive = v == 1.0f; }
    // Both paths run sample by sample, so no block buffer is needed; in may equal out.
    void process(const float* in, float* out, int n);

private:
    void designGainFilter();
    void designToneFilter();
    void designBassBump();
    void designMidPeak();
};
