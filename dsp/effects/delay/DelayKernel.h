#pragma once

#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/TempoDelay.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// The plain digital echo of up to one second, free in milliseconds or locked to the tempo by a note
// value. It only routes channels: one tempo delay per channel does the work and every setting goes to
// both. The dry signal always passes at unity gain.
struct DelayKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType,
        .channelCounts = true,
        .channelLists = true};

    // Prepared for one or two inputs and outputs; other counts process nothing.
    void prepare(int inputs, int outputs);
    void release();
    void reset();
    void setSampleRate(float fs);
    // One input to one or two outputs (the second a copy of the first), or two to two; in may equal out.
    void process(const float* const* in, float* const* out, int n);

    void setLevel(float x); // echo gain x²
    void setTime(float ms);
    void setFeedback(float x);
    void setBpmSync(float on);
    void setTempoSync(int division, int type, float bpm);

    int32_t numInputChannels = 0;
    int32_t numOutputChannels = 0;
    QN::ZRB::TK::TempoDelay units[2];
};
