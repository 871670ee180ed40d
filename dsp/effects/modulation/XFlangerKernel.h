#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"
#include "dsp/blocks/units/TriangleLfo.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// The controls a model of the bucket-brigade flanger holds fixed: set after every prepare where not
// negative.
struct XFlangerControls
{
    float manual = -1.0f;
    float regeneration = -1.0f;
};

// A bucket-brigade flanger: fixed filter sections of the circuit around a soft-saturating delay input,
// a delay that follows a control voltage through the clock law of the delay chip, and a regeneration
// path whose high-pass gain grows with its knob. A triangle LFO, free or one cycle per note value,
// swings the control voltage around the manual position by the width, through a slow low-pass. Mono;
// in may equal out; n never exceeds the block size last announced.
struct XFlangerKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType};

    using Numbers = XFlangerControls;

    explicit XFlangerKernel(const Numbers& numbers = {}) : numbers(numbers) {}

    Numbers numbers;
    QN::ZRB::TK::FirstOrderSection inputShelf, wetInputFilter, dryOutputFilter, wetOutputFilter;
    QN::ZRB::TK::BiquadSection regenerationFilter;
    QN::ZRB::TK::FirstOrderSection feedbackLowpass, delayInputLowpass;
    QN::ZRB::TK::ThirdOrderSection delayBandpass;
    QN::ZRB::TK::BiquadSection delayOutputLowpass;
    QN::ZRB::TK::TriangleLfo lfo;
    QN::ZRB::TK::FirstOrderSection controlSmoother;
    QN::ZRB::TK::ModulatedDelayLine delayLine;
    QN::ZRB::TK::TransferCurveTable saturationTable, delayTable;
    QN::ZRB::TK::SampleBuffer lfoBuffer, controlBuffer, dryBuffer, wetBuffer;
    float speed = 0.5f; // Hz
    float tempo = 0.0f; // beats per minute
    int32_t noteDivision = 2;
    int32_t noteType = 0;
    bool bpmSync = false;
    float regeneration = 0.5f;
    float width = 0.5f;
    float manual = 0.5f;
    float feedbackScale = 1.15f;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float feedbackSample = 0.0f;
    float sweepDepth = 0.0f;      // control volts per unit of LFO
    float sweepOffset = 0.0f;     // control volts
    float controlCutoff = 0.736f; // Hz

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t frames);
    void process(const float* in, float* out, int n);

    // The LFO rate in Hz as it arrives (0 stops the LFO where it stands).
    void setSpeed(float x);
    // The note value and tempo; heard only while sync is on.
    void setTempoSync(int division, int type, float bpm);
    void setBpmSync(float on);
    void setWidth(float x);
    void setManual(float x);
    void setRegeneration(float x);

    // The LFO frequency in Hz the kernel runs at.
    float lfoFrequency() const;

private:
    void updateRate();
    void updateSweep();
    void designRegeneration();
    void designFixedSections();
    void runFeedbackLoop(int n);
};
