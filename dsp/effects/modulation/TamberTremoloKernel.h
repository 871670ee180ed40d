#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/FlatEndCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// A tremolo whose sine LFO is driven into a logistic saturation: "Shape" morphs the gain from a soft
// sine towards a square wave. The LFO runs free at "Rate" or once per note value of the tempo, within
// 0.5 to 13.2 Hz; a fixed shelf 3 dB down at high frequencies follows.
struct TamberTremoloKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType};

    static constexpr int tableSize = 101;
    static constexpr float slowestHz = 0.5f;
    static constexpr float fastestHz = 13.2f;

    int32_t lfoCounter = 0;                          // the sample within the cycle
    int32_t lfoPeriod = 0;                           // samples per cycle
    QN::ZRB::TK::TransferCurveTable shapeTable;      // sin(pi u) over u in [-1, 1]
    QN::ZRB::TK::TransferCurveTable saturationTable; // the logistic curve over [-3, 3]
    // The two read without range branches in the gain loop (the phase stays inside the shape's range).
    QN::ZRB::TK::FlatEndCurve shapeRead, saturationRead;
    QN::ZRB::TK::FirstOrderSection outputShelf;
    float depth = 0.5f;
    float shape = 0.5f;
    float rateSetting = 0.0f;
    float rate = 1.0f;
    float syncedRate = 1.0f;
    int32_t noteDivision = 2;
    int32_t noteType = 0;
    bool bpmSync = false;
    float tempo = 0.0f;
    float drive = 0.0f; // how hard the sine drives the saturation, from 1 to 13
    float lfoMax = 0.0f;
    float lfoMin = 0.0f;
    float previousRate = 0.0f;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float hz);
    // The knob position 0..1: 0.5 + 12.7 x^2 Hz while free-running.
    void setRate(float x);
    void setDepth(float x) { depth = x; }
    void setShape(float x);
    void setBpmSync(float flag);
    // The note value (division 0..4 for 1/32 .. 1/2, type 0 straight, 1 dotted, 2 triplet) and the tempo.
    void setTempoSync(int32_t division, int32_t type, float bpm);
    // in may equal out.
    void process(const float* in, float* out, int n);

private:
    float freeRate() const { return slowestHz + 12.7f * rateSetting * rateSetting; }
    float activeRate() const { return bpmSync ? syncedRate : freeRate(); }
    void updateRate(float hz);
    void updateDrive();
};
