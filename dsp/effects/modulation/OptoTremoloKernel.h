#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>
#include <cstdint>

// An optical tremolo: the gain follows a measured light-cell response over one cycle of a 30-bit
// fixed-point phase, free-running at "Rate" or one cycle per note value of the tempo.
struct OptoTremoloKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.tempoSync =
                                                                      QN::ZRB::TK::TempoSyncForm::noteNumber};

    static constexpr int curveSize = 101; // phase 0, 0.01, ..., 1
    static constexpr uint32_t phaseMask = (1u << 30) - 1u;

    bool bpmSync = false;
    float tempo = 120.0f;
    int32_t noteIndex = 10; // 3 division + type: a dotted quarter note
    float rate = 3.0f;
    float depth = 1.0f;
    uint32_t lfoPhase = 0;
    int32_t lfoIncrement = 0; // phase step per sample, in 2^-30 cycles
    QN::ZRB::TK::TransferCurveTable lfoTable;

    // The cell's gain over one cycle, completed once through its measured points.
    static const std::array<float, curveSize>& gainCurve();

    void prepare();
    void release();
    void reset() { lfoPhase = 0; }
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t) {}
    // The knob position 0..1: 0.5 to 10 Hz.
    void setRate(float x);
    void setDepth(float x) { depth = x; }
    void setBpmSync(float flag);
    // The note value as 3 division + type, and the tempo in BPM.
    void setTempoSync(int32_t index, float bpm);
    // in may equal out.
    void process(const float* in, float* out, int n);

private:
    void updateIncrement();
};
