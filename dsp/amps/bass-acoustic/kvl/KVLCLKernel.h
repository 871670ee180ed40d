#pragma once

#include "dsp/amps/bass-acoustic/SelectableMidEq.h"
#include "dsp/amps/bass-acoustic/UltraHighSwitchFilter.h"
#include "dsp/amps/bass-acoustic/UltraLowSwitchFilter.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/BassTrebleToneStack.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The all-tube bass head (and the default bass amp): two inverting triode stages around the "Ultra Lo"
// network, the gain knob and the "Ultra Hi" shelf, the passive bass/treble stack, the selectable mid
// peak, a cathode follower and a resonant 27 Hz high-pass; the push-pull power stage is one transfer
// curve before a 25 Hz high-pass. Every curve runs 4x between half-band filters while oversampling is on.
// Each curve is played with its value at rest taken off (the high-pass after it would take it off too),
// so that silence is silence from the first sample, the half-band filters starting from rest.
class KVLCLKernel : public AmpKernelFrame<KVLCLKernel>
{
public:
    static constexpr AmpContract contract{};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // The stage curves through their known points, and the power curve as it is played (scaled).
    static const StoredCurve stage1Curve, stage2Curve, stage3Curve, powerStageCurve;
    // The power curve's value at rest.
    static constexpr float powerRest = -1.592007f;

    KVLCLKernel();

    void setGain(float x);
    void setBass(float x);
    void setTreble(float x);
    void setMid(float x) { mid.setLevel(x); }
    void setMidFrequency(float position) { mid.setPosition(int(position)); }
    void setUltraLow(float on) { ultraLow.setEnabled(on != 0.0f); }
    void setUltraHigh(float on) { ultraHigh.setEnabled(on != 0.0f); }
    void setMaster(float x) { master = x; }

    float gainFactor() const { return gain; }
    const BassTrebleToneStack& toneStackBlock() const { return toneStack; }
    // Curve i as it is played, its value at rest taken off, and that value.
    const TK::TransferCurveTable& stageTable(int i) const { return stages[size_t(i)].table; }
    float restValue(int i) const { return rests[size_t(i)]; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp() {} // the power curve and its filters run at the base rate either way
    void clearPreampOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    float gain = 0.116f;
    float master = 0.4921875f;
    // stage 1, stage 2, the cathode follower, the power stage
    std::array<OversampledStageCurve, 4> stages;
    std::array<float, 4> rests{};
    TK::FirstOrderSection coupling1{}, coupling2{}, outputHighPass{};
    TK::BiquadSection lowCut{};
    BassTrebleToneStack toneStack;
    UltraLowSwitchFilter ultraLow;
    UltraHighSwitchFilter ultraHigh;
    SelectableMidEq mid;
};

} // namespace QN::ZRB::FX::VN3
