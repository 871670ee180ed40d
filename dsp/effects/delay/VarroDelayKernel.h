#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/GlidingDelayLine.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/SyncedDelayTime.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// An analogue-style echo of up to 0.8 s: a fixed treble cut on what enters the line, a one-pole tone
// filter on the echo, feedback after the tone filter and a delay time that glides to each new value
// (the echo bends in pitch). Free in milliseconds or one note value of the tempo. The dry signal
// always passes at unity gain. Mono; in may equal out.
struct VarroDelayKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType};

    QN::ZRB::TK::SyncedDelayTime time;
    int32_t maxDelaySamples = 0;
    float feedbackGain = 0.0f;
    float echo = 0.0f; // the last echo, after the tone filter
    float level;
    float toneHz = 7000.0f;
    QN::ZRB::TK::GlidingDelayLine delayLine;
    QN::ZRB::TK::BiquadSection inputShelf;
    QN::ZRB::TK::FirstOrderSection toneFilter;

    VarroDelayKernel();

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void process(const float* in, float* out, int n);

    // Echo level x² at -1 dB.
    void setLevel(float x);
    void setTime(float ms);
    // Repeats x·10^(((x - 1)·7.5 - 1.5)/20): none at 0, 0.2732 at 0.5, 0.8414 at 1.
    void setFeedback(float x);
    // The tone filter's cut-off in Hz.
    void setColor(float hz);
    void setBpmSync(float on);
    void setTempoSync(int noteDivision, int noteType, float bpm);

private:
    void updateDelay();
    void designFilters();
};
