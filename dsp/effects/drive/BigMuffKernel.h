#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/common/EffectKernel.h"

// The big fuzz: four transistor stages as a chain of filters, two of them
// clipping through one measured odd curve, and a third-order tone network.
struct BigMuffKernel : EffectKernel
{
    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    // Needs a prepared kernel; in may equal out.
    void process(const float* in, float* out, int n);

    // Knob positions 0..1.
    void setSustain(float x); // gain and corner of the sustain high-pass
    void setTone(float x);    // the tone network, dark at 0
    void setVolume(float x);  // output gain

    float sustain = 0.5f;
    float tone = 0.5f;
    float volume = 0.5f;
    float outputGain = 1.0f;
    float sustainTrimDb = 1.0f;
    QN::ZRB::TK::FirstOrderSection inputLowpass;
    QN::ZRB::TK::FirstOrderSection sustainHighpass;
    QN::ZRB::TK::FirstOrderSection stageLowpass;
    QN::ZRB::TK::FirstOrderSection shelf;
    QN::ZRB::TK::BiquadSection bandpass;
    QN::ZRB::TK::ThirdOrderSection toneFilter;
    QN::ZRB::TK::TransferCurveTable curve;

private:
    void designSustain();
    void designTone();
};
