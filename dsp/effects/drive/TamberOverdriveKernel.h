#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/common/EffectKernel.h"

// A guitar overdrive: an input gain set by "Crunch", a high-pass, one measured asymmetric clipping
// curve, a fixed chain of low-pass, high-pass and bass-boost sections and a high-shelf tone control.
struct TamberOverdriveKernel : EffectKernel
{
    float driveTrim = 1.0f;
    float levelTrim = 1.0f;
    float crunch = 0.0f; // the knob raised to log2(10)
    float tone = 0.5f;
    float level = 0.0f; // the knob raised to log2(10)
    QN::ZRB::TK::FirstOrderSection inputHighpass;
    QN::ZRB::TK::TransferCurveTable curve;
    QN::ZRB::TK::FirstOrderSection postLowpass;
    QN::ZRB::TK::FirstOrderSection postHighpass;
    QN::ZRB::TK::FirstOrderSection postShelf;
    QN::ZRB::TK::FirstOrderSection finalLowpass;
    QN::ZRB::TK::FirstOrderSection toneShelf;

    // Loads the clipping curve.
    void prepare();
    void release();
    void reset();
    void setSampleRate(float hz);
    void setCrunch(float x);
    void setLevel(float x);
    // Knob 0..1: the shelf above about 1 kHz runs from -2.4 dB to +15.2 dB.
    void setTone(float x);
    void process(const float* in, float* out, int n);

private:
    void designToneShelf();
};
