#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"
#include "dsp/blocks/units/TableLfo.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// A single-voice chorus: a sine LFO sweeps the delay between a shortest and a longest delay that both
// depend on "Width" and "Rate"; a bass shelf and a treble peak colour the delayed signal only, which is
// added to the dry signal with a gain set by "Intensity"; a fixed low shelf shapes the sum.
struct VarroXChorusKernel : EffectKernel
{
    float bass = 0.5f;
    float treble = 0.5f;
    float intensity = 0.5f;
    float wetGain = 0.13f;
    float width = 0.5f;
    float rate = 0.5f;
    QN::ZRB::TK::FirstOrderSection bassShelf;
    QN::ZRB::TK::BiquadSection treblePeak;
    QN::ZRB::TK::FirstOrderSection outputShelf;
    QN::ZRB::TK::TableLfo lfo;
    QN::ZRB::TK::ModulatedDelayLine delayLine;
    QN::ZRB::TK::SampleBuffer delayBuffer;
    QN::ZRB::TK::SampleBuffer wetBuffer;
    float minDelay = 0.0f; // samples
    float maxDelay = 0.0f;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t frames);
    // n <= maxBlockSize; in may equal out.
    void process(const float* in, float* out, int n);

    // Each knob 0..1; a value outside stands at the nearer end, NaN at 0.
    void setIntensity(float x);
    void setWidth(float x);
    void setRate(float x);
    void setBass(float x);
    void setTreble(float x);

private:
    void updateDelays();
    void updatePeriod();
    void designBassShelf();
    void designTreblePeak();
};
