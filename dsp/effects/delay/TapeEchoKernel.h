#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"
#include "dsp/blocks/units/SyncedDelayTime.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// A single-head tape echo of up to one second: a fractional delay that wow and flutter shorten by up to
// 1.9 % along a fixed irregular shape, a ±4 limit on what reaches the tape, a low-pass brightness filter
// on the echo that also sits in the feedback loop, and an equal-power dry/echo balance. The acoustic amps
// build it into their effect sections too.
struct TapeEchoKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType};

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    // in may equal out.
    void process(const float* in, float* out, int n);

    void setEchoLevel(float x); // echo sqrt(x³), dry sqrt(1 - x³)
    void setTime(float ms);
    void setFeedback(float x);
    void setBrightness(float x); // 3 kHz to 15 kHz by the square of x
    void setWowFlutter(float x);
    void setBpmSync(float on);
    void setTempoSync(int division, int type, float bpm);

    // The shape's phase advance per sample, whatever the rate: one pass takes about 7.3 s at 44.1 kHz.
    static constexpr float shapeIncrement = 3.1179138e-6f;

    QN::ZRB::TK::SyncedDelayTime time;
    int32_t maxDelaySamples = 0;
    float feedbackGain = 0.0f;
    float feedbackSample = 0.0f;
    float wetGain = 1.0f;
    float dryGain = 0.0f;
    float brightness = 0.5f;
    float delaySamples = 0.0f; // fractional
    float wowFlutter = 0.0f;
    float wowDepth = 0.0f; // samples
    float wowIncrement = 0.0f;
    float wowCounter = 0.0f;
    QN::ZRB::TK::ModulatedDelayLine delayLine;
    QN::ZRB::TK::TransferCurveTable wowShape;
    QN::ZRB::TK::BiquadSection brightnessFilter;

private:
    void updateDelay();
    void updateBrightness();
};
