#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/DelayLine.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/SyncedDelayTime.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// A digital delay of up to one second whose echo passes a resonant low-pass tone filter (Q 2,
// 200 Hz to 4 kHz, -6.1 dB) that also sits in the feedback loop. The delay is a whole number of
// samples and moves at once on a change (a click, not a bend); the dry signal passes at unity gain.
struct TamberDelayKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType};

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    // in may equal out.
    void process(const float* in, float* out, int n);

    void setTime(float ms);
    void setLevel(float x);
    void setFeedback(float x); // capped to [0, 0.98]
    void setTone(float x);     // cutoff 200 + 3800·x³ Hz
    void setBpmSync(float on);
    void setTempoSync(int division, int type, float bpm);

    QN::ZRB::TK::SyncedDelayTime time;
    int32_t maxDelaySamples = 0;
    float feedbackGain = 0.0f;
    float feedbackSample = 0.0f;
    float wetGain = 1.0f;
    float tone = 0.5f;
    QN::ZRB::TK::DelayLine delayLine;
    QN::ZRB::TK::BiquadSection toneFilter;

private:
    void updateDelay();
    void designTone();
};
