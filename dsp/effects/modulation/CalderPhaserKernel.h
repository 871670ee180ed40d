#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/RcAllpassTable.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/CountedPhase.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// A four-stage all-pass phaser with feedback from the output node, swept by a triangle LFO through 100
// precomputed RC all-passes (329.7 Hz to 2048.3 Hz). "Freq Range" places and narrows the swept part of
// the table, "Speed Dial" sets the LFO rate (0.1 to 20 Hz) and "Intensity" the feedback. The stages take
// new coefficients once every 64 samples; the LFO value of the last update is the model's meter.
struct CalderPhaserKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.publishedMeter = true};

    static constexpr int rowCount = 100;
    static constexpr int updatePeriod = 64;

    float rate = 0.1f; // Hz
    QN::ZRB::TK::CountedPhase lfo;
    float lfoIncrement = 0.0f; // cycles per sample
    float lfoValue = 0.0f;
    int32_t updateCounter = 0;
    float feedbackGain = 0.0f;
    float rangeBase = 0.0f;
    float rangeWidth = 0.0f;
    float feedbackSample = 0.0f;
    QN::ZRB::TK::RcAllpassTable<rowCount> coefficientTable;
    std::array<QN::ZRB::TK::FirstOrderSection, 4> stages{};
    QN::ZRB::TK::TransferCurveTable lfoTable;

    void prepare();
    void release();
    // Clears the counters, the feedback and the stage states, and puts the stages at the row of the
    // sweep's start (LFO value 0), so that playing after a reset never depends on what came before.
    void reset();
    void setSampleRate(float fs);
    // Knob positions 0..1.
    void setIntensity(float x) { feedbackGain = 0.767f * x; }
    void setFreqRange(float x);
    void setSpeed(float x);
    float runtimeValue() const { return lfoValue; }
    // Sample by sample; in may equal out.
    void process(const float* in, float* out, int n);

    // The table row the stages take for an LFO value.
    int rowOf(float value) const;

private:
    void updateIncrement();
    void applyRow(int row);
};
