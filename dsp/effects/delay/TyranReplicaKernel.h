#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/DelayLine.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/SyncedDelayTime.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>
#include <cstdint>

// A digital delay of 62 ms to 1.092 s whose echo passes three second-order circuit filters (one of two
// sets, "Brown" or not), a bass pre-emphasis around a clipper that bends only the negative side, and a
// treble de-emphasis and re-emphasis pair around the line. The feedback is subtracted from the input;
// the echo crossfades with the dry signal down to a 10 % dry floor. Every delay update silences the
// echo and the feedback for one delay length, so that nothing stale is heard from the moved read
// point. Mono; in may equal out.
struct TyranReplicaKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType};

    QN::ZRB::TK::SyncedDelayTime time{.tempo = 120.0f}; // an eighth note until the tempo arrives
    float repeatGain = 0.0f;
    float feedbackSample = 0.0f; // the last echo
    float echoMix = 1.0f;
    float level = 1.0f;
    bool brown = false;
    // In double precision: the first filter's numerator sums to a few millionths of its coefficients at
    // DC, which float coefficients would miss by several per cent.
    std::array<QN::ZRB::TK::BiquadSectionD, 3> circuitFilters;
    QN::ZRB::TK::BiquadSection bassBoost;
    QN::ZRB::TK::BiquadSection bassCut;
    QN::ZRB::TK::BiquadSection inputShelf;
    QN::ZRB::TK::BiquadSection echoShelf;
    float shelfDb = 6.0f;
    float shelfHz = 200.0f;
    QN::ZRB::TK::TransferCurveTable clipCurve;
    int32_t muteCountdown = 0; // samples the echo stays silent
    QN::ZRB::TK::DelayLine delayLine;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void process(const float* in, float* out, int n);

    // The echo's share x, crossfaded against the dry signal down to 10 % dry.
    void setEchoMix(float x) { echoMix = x; }
    // Output gain up to +10 dB.
    void setLevel(float x);
    // Feedback up to +1 dB before the circuit gain.
    void setRepeat(float x);
    void setTime(float ms);
    void setBpmSync(float on);
    void setTempoSync(int division, int type, float bpm);
    void setBrown(float on);

private:
    void updateDelay();
    void designShelves();
    void designCircuit();
};
