#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// A noise reducer with three modes. A peak envelope of the input (7 ms attack, 200 ms release), raised by
// the "Level" sensitivity, is mapped through stored curves: "Full" to a broadband gain (down to -30 dB
// when quiet) with a high shelf at 1500 Hz, "Mid" and "Hiss" only to a high-shelf cut (down to -22 dB)
// at 1500 Hz or 3000 Hz. The shelves are precomputed for 333 levels and switched every fourth sample,
// counted by the kernel across blocks. Publishes how far the gate is closed.
struct VarroGateKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.publishedMeter = true};

    static constexpr int levelCount = 333;
    using ShelfTable = std::array<QN::ZRB::TK::BiquadSection, levelCount>;

    int32_t mode = 0; // 0 Full, 1 Mid, 2 Hiss
    float levelGain = 1.0f;
    float trim = 1.1220185f;   // +1 dB
    float gatePosition = 0.0f; // 0 closed, 1 open, at the last switch
    int32_t switchPhase = 0;   // samples since the last shelf switch, 0..3
    QN::ZRB::TK::EnvelopeFollower detector;
    QN::ZRB::TK::BiquadSection shelf;
    QN::ZRB::TK::TransferCurveTable gainCurve; // detector level to broadband gain
    ShelfTable fullShelves{}, midShelves{}, hissShelves{};

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    // in may equal out.
    void process(const float* in, float* out, int n);
    // Detector gain +30 dB at 0 down to 0 dB at 1.
    void setLevel(float x);
    // 0, 1 or 2; other values change nothing.
    void setMode(float m);
    // 1 - gatePosition: 1 closed, 0 open.
    float runtimeValue() const { return 1.0f - gatePosition; }

private:
    template <bool full> void processMode(const float* in, float* out, int n, const ShelfTable& shelves);
};
