#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/common/EffectKernel.h"

// A heavy-metal distortion: a fixed input band-pass and gain stage, a drive shelf, one measured
// odd-symmetric clipping curve run with a small bias, and two active tone peaks, at 87 Hz ("Color L")
// and 1100 Hz ("Color H"), each flat at the knob's middle.
struct BoltHM2Kernel : EffectKernel
{
    float inputGain = 1.0f;
    QN::ZRB::TK::BiquadSection inputBandpass;
    QN::ZRB::TK::BiquadSection stageFilter;
    QN::ZRB::TK::BiquadSection distShelf;
    QN::ZRB::TK::TransferCurveTable curve;
    QN::ZRB::TK::BiquadSection colorHighFilter;
    QN::ZRB::TK::BiquadSection colorLowFilter;
    float level = 1.0f;
    float outputTrim = 1.0f;
    float dist = 0.5f;
    float colorLow = 0.5f;
    float colorHigh = 0.5f;
    float biasImage = 0.0f; // the curve's value at the bias, taken off after the curve

    // Builds the curve and sets the fixed gains; "Level" returns to 0.5 until its value arrives.
    void prepare();
    void release();
    void reset();
    void setSampleRate(float hz);
    // Knob positions 0..1; each redesigns its filter when the value changed.
    void setDist(float x)
    {
        if (storeIfChanged(dist, x)) designDistShelf();
    }
    void setColorLow(float x)
    {
        if (storeIfChanged(colorLow, x)) designColorLow();
    }
    void setColorHigh(float x)
    {
        if (storeIfChanged(colorHigh, x)) designColorHigh();
    }
    void setLevel(float x) { level = x; }
    void process(const float* in, float* out, int n);

private:
    void designDistShelf();
    void designColorLow();
    void designColorHigh();
};
