#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// A six-stage all-pass phaser whose stages are set by a field-effect transistor's resistance, looked up
// from a control voltage: the "Pedal" position itself (mode 0), or a sine LFO whose rate and depth the
// pedal varies (modes 1 to 4). "Feedback" sets how much of the output returns to the input node. It runs
// at four times the sample rate between half-band interpolation and decimation, and recomputes the stage
// coefficient every internal sample while the LFO runs.
struct FoxPhaserKernel : EffectKernel
{
    float internalRate = 0.0f;
    float outputGain = 1.0f;
    float feedback = 0.5f;
    int32_t mode = 0;
    float pedal = 0.5f;
    float feedbackResistance = 610000.0f; // ohms, of the default feedback
    QN::ZRB::TK::BreakpointTable fetTable;
    int32_t fetCell = 0;
    float internalPeriod = 0.0f; // seconds
    // The six all-pass stages (k - z^-1)/(1 - k z^-1) share one coefficient k, so only their states are kept.
    std::array<float, 6> stageStates{};
    QN::ZRB::TK::FirstOrderSection inputHighpass;
    QN::ZRB::TK::FirstOrderSection outputHighpass;
    QN::ZRB::TK::FirstOrderSection outputLowpass;
    float lastOutput = 0.0f;
    QN::ZRB::TK::HalfbandState upsamplerState{};
    QN::ZRB::TK::HalfbandState downsamplerState{};
    QN::ZRB::TK::SampleBuffer oversampledBuffer;
    float lfoAngle = 0.0f;     // radians
    float lfoAngleStep = 0.0f; // radians per internal sample
    float controlOffset = 0.0f;
    float controlDepth = 0.0f;
    // Four internal samples as one step while the LFO stands still: column c of stillBlock is the state
    // after them from unit state word c (c < 10) or from a unit input at sample c - 10, rows padded to
    // whole vectors; column c of stillOutputs is the four outputs from the same.
    static constexpr int stillStateCount = 10;
    static constexpr int stillRows = 12;
    std::array<std::array<float, stillRows>, stillStateCount + 4> stillBlock{};
    std::array<std::array<float, 4>, stillStateCount + 4> stillOutputs{};
    float stillK = -2.0f, stillReturned = -1.0f, stillRate = 0.0f; // what the still step was designed for
    // Steps the circuit in its own order even while still: the reference the matrix is checked against.
    bool stepByCircuit = false;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t frames);
    // n <= maxBlockSize; in may equal out.
    void process(const float* in, float* out, int n);
    // The knob position 0..1: 0.099 to 0.476 of the output returns.
    void setFeedback(float x);
    // 0 manual, 1 to 4 the LFO's ranges (the value is truncated); other values change nothing.
    void setMode(float m);
    void setPedal(float x);

private:
    void updateControl();
    // The stage coefficient at control voltage v, reading the transistor's table near `cell`.
    float stageCoefficient(float v, int32_t& cell) const;
    // The internal samples through the circuit, in place.
    void runInternal(float* x, int count);
    void designStillStep(float k, float returned);
    void runStill(float* x, int count, float k, float returned);
};
