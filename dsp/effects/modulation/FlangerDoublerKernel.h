#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// A bucket-brigade delay from its circuit with two ranges chosen by "Mode": 0.22 to 5.4 ms (flanging) and
// 16 to 70 ms (doubling). The inverted input passes fixed filters, is summed with the fed-back signal and
// enters a delay line whose length follows the delay chip's clock, looked up from a control voltage made
// of "Delay" and a triangle LFO. The long range low-passes the delayed signal at a frequency that follows
// the clock. A saturating feedback network and a potentiometer-style mix complete it.
struct FlangerDoublerKernel : EffectKernel
{
    float feedback = 0.5f;
    float mix = 0.5f;
    float speed = 0.5f;
    float delay = 0.5f;
    float width = 0.5f;
    bool mode = false; // the long range
    float feedbackSample = 0.0f;
    QN::ZRB::TK::FirstOrderSection inputFilter;
    QN::ZRB::TK::FirstOrderSection feedbackInputFilter;
    QN::ZRB::TK::FirstOrderSection sumLowpass;
    QN::ZRB::TK::BiquadSection inputLowpassA;
    QN::ZRB::TK::BiquadSection inputLowpassB;
    QN::ZRB::TK::FirstOrderSection shortWriteGain;
    QN::ZRB::TK::FirstOrderSection longWriteFilter;
    QN::ZRB::TK::BiquadSection outputLowpassA;
    QN::ZRB::TK::BiquadSection outputLowpassB;
    QN::ZRB::TK::BiquadSection outputFilter;
    QN::ZRB::TK::FirstOrderSection feedbackNetwork;
    QN::ZRB::TK::TransferCurveTable feedbackSaturation;
    float dryGain = 0.0f;
    float wetGain = 0.0f;
    QN::ZRB::TK::ModulatedDelayLine delayLine;
    float lfoValue = 6.55f;
    float lfoStep = 0.0f;
    float lfoDirection = 1.0f;
    QN::ZRB::TK::FirstOrderSection controlSmoother;
    QN::ZRB::TK::BreakpointTable shortClockTable;
    QN::ZRB::TK::BreakpointTable longClockTable;
    QN::ZRB::TK::BiquadSection trackingLowpass;
    int32_t clockCell = 0; // where the last clock look-up found its voltage, to start the next one

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    // in may equal out.
    void process(const float* in, float* out, int n);

    void setDelay(float x) { delay = x; }
    void setWidth(float x) { width = x; }
    void setSpeed(float x);
    void setMix(float x);
    void setFeedback(float x);
    // Any value but 0 selects the long range.
    void setMode(float on);

private:
    void updateLfoStep();
    void designFeedbackNetwork();
    void designControlSmoother();
    static constexpr int controlChunk = 64;

    void renderControl(float* voltages, float* delays, int n);
    float trackClock(QN::ZRB::TK::BiquadSection& lowpass, float r, float cv) const;
    void processAudio(const float* in, float* out, const float* voltages, const float* delays, int n);
};
