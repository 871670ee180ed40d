#pragma once

#include "dsp/amps/bass-acoustic/SelectableMidEq.h"
#include "dsp/amps/bass-acoustic/UltraHighSwitchFilter.h"
#include "dsp/amps/bass-acoustic/UltraLowSwitchFilter.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/BassTrebleToneStack.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/SolvedSupplyStage.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/units/ParameterSmoother.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The tube bass combo: a triode curve, the "Ultra Lo" network, the smoothed gain knob and the "Ultra Hi"
// shelf, a closed-form triode, the bass/treble stack with the five-position mid, and a cathode follower;
// the push-pull power stage is read from its solved table (60 W or 100 W) and loads a two-state supply
// through three series diodes, or, with the full power-amp model off, plays the table's middle curve.
// The three preamp stages run 4x and the power stage 2x while their oversampling is on.
class AmblerB15WKernel : public AmpKernelFrame<AmblerB15WKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true, .workBlocks = 2, .interStageGainDb = -15.0f};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    static const StoredCurve stage1Curve, stage3Curve;
    static const SolvedSupplyStage::Numbers powerNumbers;

    // The second triode: a piecewise cubic in the grid voltage, its rest value taken off; inverting,
    // flat beyond its clamps.
    static float triodeStage2(float x);

    AmblerB15WKernel();

    void setGain(float x) { gainSmoother.target = x; }
    void setBass(float x) { toneStack.setBass(x); }
    void setTreble(float x) { toneStack.setTreble(x); }
    void setMid(float x) { mid.setLevel(x); }
    void setFrequency(float index) { mid.setPosition(int32_t(index)); }
    void setUltraLo(float on) { ultraLow.setEnabled(on != 0.0f); }
    void setUltraHi(float on) { ultraHigh.setEnabled(on != 0.0f); }
    void setAmpPower(float sixty) { sixtyWatt = sixty != 0.0f; }
    void setMaster(float x) { master = x; }

    float gainValue() const { return gainSmoother.current; }
    const TK::TransferCurveTable& stageTable(int i) const { return stages[size_t(i)].table; }
    const SolvedSupplyStage& powerStage() const { return power; }
    const TK::TransferCurveTable& fallbackCurve(bool sixty) const { return fallback[sixty ? 1 : 0]; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { power.clearConverters(); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void applyGain(float* samples, int n);
    void runStage2(float* samples, int n);

    float master = 0.3203f;
    bool sixtyWatt = false;
    TK::ParameterSmoother gainSmoother;
    std::array<OversampledStageCurve, 2> stages; // stage 1, stage 3
    TK::HalfbandState stage2Up{}, stage2Down{};
    TK::FirstOrderSection coupling1{}, coupling2{}, toneLowPass{}, coupling3{}, outputHighPass{};
    BassTrebleToneStack toneStack;
    UltraLowSwitchFilter ultraLow;
    UltraHighSwitchFilter ultraHigh;
    SelectableMidEq mid;
    SolvedSupplyStage power;
    std::array<TK::TransferCurveTable, 2> fallback; // 100 W, 60 W
};

} // namespace QN::ZRB::FX::VN3
