#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/FlatEndCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/common/EffectKernel.h"

#include <vector>

// A fuzz with a blend: the driven input through an asymmetric curve is the dry part and feeds a second
// path, a rectifying curve (positive for both half-waves, an octave up) followed by a tone network,
// band-shaping filters and the volume. "Blend" crossfades the two with opposite polarity.
struct CalderMixtelKernel : EffectKernel
{
    float volume = 0.0f;
    float sustain = 0.0f;
    float tone = 0.0f;
    bool toneBoost = false;
    float dryWeight;
    float fuzzWeight = -0.0f;
    std::vector<float> work; // the second path
    QN::ZRB::TK::TransferCurveTable firstCurve;
    QN::ZRB::TK::TransferCurveTable secondCurve;
    // The two curves read without range branches (both are flat beyond their range).
    QN::ZRB::TK::FlatEndCurve firstRead, secondRead;
    QN::ZRB::TK::BiquadSection toneFilter;
    QN::ZRB::TK::BiquadSection highpass;
    QN::ZRB::TK::FirstOrderSection lowpass;
    QN::ZRB::TK::BiquadSection midCut;

    CalderMixtelKernel();

    void prepare();
    void release();
    void reset();
    void setSampleRate(float hz);
    // May allocate: called off the audio thread.
    void setMaxBlockSize(int32_t frames);
    // The knob positions 0..1.
    void setVolume(float x);
    void setSustain(float x);
    void setBlend(float x);
    void setTone(float x);
    // 0 or 1.
    void setToneBoost(float on);
    // n must not exceed the block size; in may equal out.
    void process(const float* in, float* out, int n);

private:
    void designTone();
};
