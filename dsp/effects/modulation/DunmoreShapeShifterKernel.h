#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/FlatEndCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// A tremolo with a shaped LFO. A sample counter gives the phase; "Shape" skews it so that the first half
// of the wave takes more or less than half the period; "Wave" blends a triangle with a raised cosine or a
// square; "Depth" scales the modulation, which passes a gain-response curve and a 100 Hz smoother before
// it multiplies the signal. The rate follows "Rate" or the tempo. An LED level that follows the triangle
// is the model's meter.
struct DunmoreShapeShifterKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType, .publishedMeter = true};

    float phaseFraction = 0.0f; // where reset and setSampleRate restart the cycle
    int32_t counter = 0;
    int32_t period = 0;     // samples per cycle
    int32_t waveSelect = 1; // 0 raised cosine, 1 triangle, 2 square
    float triangleMix = 1.0f;
    float waveMix = 0.0f;
    float baseline = 0.98f; // the modulated gain's top, 0.957 + 0.043 depth
    float ledLevel = 0.0f;  // 0 .. 2
    QN::ZRB::TK::TransferCurveTable raisedCosineTable;
    QN::ZRB::TK::TransferCurveTable triangleTable;
    QN::ZRB::TK::TransferCurveTable squareTable;
    QN::ZRB::TK::FirstOrderSection smoother;
    QN::ZRB::TK::TransferCurveTable responseCurve;
    // The tables read without range branches (the wave position stays inside [0, 1); the response is flat
    // beyond its range).
    QN::ZRB::TK::FlatEndCurve raisedCosineRead, triangleRead, squareRead, responseRead;
    float makeupGain = 1.0f;
    float depth = 0.5f;
    float shape = 0.5f;
    float skew = 0.5f;
    float wave = 0.5f;
    float rateHz = 1.0f;
    float previousRateHz = 1.0f;
    float rate = 0.0f;
    float tempo = 1.0f;
    int32_t division = 3;
    int32_t noteType = 0;
    bool sync = false;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t) {}
    void process(const float* in, float* out, int n);

    void setDepth(float x);
    void setShape(float x);
    void setWave(float x);
    void setRate(float x);
    // Any value but 0 synchronises the rate to the tempo.
    void setSync(float on);
    void setTempoSync(int32_t noteDivision, int32_t type, float bpm);
    // The LED level, 0 .. 2.
    float runtimeValue() const { return ledLevel; }

private:
    void updateRate();
    void restartCycle() { counter = int32_t(phaseFraction * float(period) + 0.5f); }
    const QN::ZRB::TK::FlatEndCurve& selectedWave() const;
};
