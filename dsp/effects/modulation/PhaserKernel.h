#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/RcAllpassTable.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/CountedPhase.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/SyncedLfoRate.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// A four-stage all-pass phaser whose stages model an RC network with a light-dependent resistor, swept
// by a raised-cosine LFO (0.1 to 7 Hz, or one cycle per synced note) through 67 precomputed all-passes
// from 1477.8 Hz down to 224.9 Hz. The stages take new coefficients once every 64 samples. Prepared for
// one input and two outputs, or two and two, the second channel sweeps the opposite way.
struct PhaserKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType,
        .channelCounts = true,
        .channelLists = true};

    static constexpr int entryCount = 67;
    static constexpr int updatePeriod = 64;
    using Stages = std::array<QN::ZRB::TK::FirstOrderSection, 4>;

    int32_t numInputChannels = 0;
    int32_t numOutputChannels = 0;
    QN::ZRB::TK::SyncedLfoRate lfoRate;
    QN::ZRB::TK::CountedPhase lfo;
    float lfoIncrement = 0.0f;    // cycles per sample
    int32_t subBlockPosition = 0; // samples into the current update period
    QN::ZRB::TK::RcAllpassTable<entryCount> coefficientTable;
    Stages stagesA{};
    Stages stagesB{};
    std::array<float, updatePeriod> chainBuffer{};
    QN::ZRB::TK::TransferCurveTable lfoTable;

    void prepare(int inputs, int outputs);
    void release();
    // Restarts the LFO and the update period and clears the stages.
    void reset();
    void setSampleRate(float fs);
    // The knob position 0..1: 0.1 + 6.9 x^2 Hz.
    void setSpeed(float x);
    void setTempoSync(int division, int type, float bpm);
    // Any value but 0 follows the synced note.
    void setBpmSync(float v);
    // n frames from the inputs to the outputs the channel counts name; in may equal out.
    void process(const float* const* in, float* const* out, int n);

private:
    void updateLfo();
    void chain(Stages& stages, const float* in, float* out, int n);
};
