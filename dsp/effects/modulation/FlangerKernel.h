#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/CountedPhase.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"
#include "dsp/blocks/units/SyncedLfoRate.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// A short modulated delay with feedback: 0.9 ms plus up to 0.9 ms of sweep, moved by a raised-cosine
// LFO that runs free or makes one cycle per note value of the tempo, mixed with the dry signal and
// raised by 4 dB. Mono; in may equal out. Also embedded as the flanger of the acoustic amps' effects.
struct FlangerKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType};

    QN::ZRB::TK::SyncedLfoRate lfoRate;
    float depth = 0.0f; // ms
    float feedbackGain = 0.0f;
    float feedbackSample = 0.0f;
    float mix = 0.5f;
    QN::ZRB::TK::CountedPhase lfoPhase;
    float lfoIncrement = 0.0f; // cycles per sample
    float depthSamples = 0.0f; // half the sweep
    float centreDelay = 0.0f;  // the shortest delay, samples
    QN::ZRB::TK::TransferCurveTable lfoTable;
    QN::ZRB::TK::ModulatedDelayLine delayLine;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void process(const float* in, float* out, int n);

    // 0.1 + 8.6·x² Hz.
    void setRate(float x);
    // 0.9·x ms, narrowed as 1/f above 1 Hz.
    void setDepth(float x);
    // x in [-1, 1]: 0.85·x of the echo is fed back (inverted below 0).
    void setFeedback(float x) { feedbackGain = 0.85f * x; }
    // Wet share x/2.
    void setMix(float x) { mix = 0.5f * x; }
    // The note value and tempo; heard only while sync is on.
    void setTempoSync(int division, int type, float bpm);
    void setBpmSync(float on);

    // The LFO frequency in Hz the kernel runs at.
    float lfoFrequency() const;

private:
    void updateLfo();
};
