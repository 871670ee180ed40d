#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"
#include "dsp/blocks/units/ScaledTriangleLfo.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// A bucket-brigade flanger from its circuit: fixed input, feedback and output filters, a clamped input
// stage, a three-segment saturation in front of a 0.55 to 5.7 ms delay swept by a triangle LFO (or held
// at the top of its range by "Manual"), a feedback loop set by "Color", and separate filtering of the dry
// and the delayed paths before they are summed. The LFO rate follows "Rate" or the tempo.
struct ElectricFlangerKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType};

    QN::ZRB::TK::FirstOrderSection inputHighpass;
    QN::ZRB::TK::FirstOrderSection inputShelf;
    QN::ZRB::TK::FirstOrderSection feedbackShelf;
    QN::ZRB::TK::FirstOrderSection feedbackHighpass;
    QN::ZRB::TK::BiquadSection feedbackFilterA;
    QN::ZRB::TK::BiquadSection feedbackFilterB;
    QN::ZRB::TK::FirstOrderSection wetHighpass;
    QN::ZRB::TK::BiquadSection wetFilterA;
    QN::ZRB::TK::BiquadSection wetFilterB;
    QN::ZRB::TK::FirstOrderSection dryHighpass;
    QN::ZRB::TK::BiquadSection dryFilterA;
    QN::ZRB::TK::BiquadSection dryFilterB;
    QN::ZRB::TK::ScaledTriangleLfo lfo{.amplitude = 1.0f};
    QN::ZRB::TK::ModulatedDelayLine delayLine;
    QN::ZRB::TK::SampleBuffer inputBuffer;
    QN::ZRB::TK::SampleBuffer controlBuffer;
    QN::ZRB::TK::SampleBuffer dryBuffer;
    QN::ZRB::TK::SampleBuffer wetBuffer;
    float rateSetting = 0.0f;
    float tempo = 0.0f;
    int32_t noteDivision = 2;
    int32_t noteType = 0;
    bool bpmSync = false;
    float range = 0.0f;
    float color = 0.0f;
    bool manual = false;
    float lfoScale = 0.0f; // the sweep of the control value around lfoOffset
    float lfoOffset = 0.0f;
    float feedbackSample = 0.0f;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t frames);
    // n <= maxBlockSize; in may equal out.
    void process(const float* in, float* out, int n);

    void setRate(float x);
    void setRange(float x);
    void setColor(float x) { color = x; }
    // Any value but 0 holds the delay at the top of the range.
    void setManual(float on) { manual = on != 0.0f; }
    void setTempoSync(int32_t division, int32_t type, float bpm);
    // Any value but 0 takes the LFO rate from the tempo.
    void setBpmSync(float on);

private:
    void updateLfo();
    void designSections();
    void renderDelays(float* delays, int n);
    void feedInput(const float* in, float* x, int n);
    void mixPaths(const float* dry, const float* wet, float* out, int n);
};
