#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/DiodeSupplyPowerStage.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/MultiOutputStateSpaceFilter.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// The three-channel 30 W head: a Normal channel, a Brilliant channel with a switchable Top Boost stage
// and its bass/treble stack, and a Vibrato channel whose network's two outputs an oscillator pans
// (vibrato) or scales (tremolo). The channels whose volume is above zero run and are summed, then a broad
// treble cut and the power stage, a solved table loaded by its diode supply. The stage curves run 4x with
// preamp oversampling, the power stage 2x with power-amp oversampling.
class BritishCopper30TBKernel : public AmpKernelFrame<BritishCopper30TBKernel>
{
public:
    // The three channel outputs.
    static constexpr AmpContract contract{.workBlocks = 2, .scratchBuffers = 3, .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    BritishCopper30TBKernel();

    void setTopBoost(float x);
    void setTBBass(float x);
    void setTBTreble(float x);
    void setNormalVol(float x);
    void setBrilliantVol(float x);
    void setVibVol(float x);
    // In Hz.
    void setVibRate(float hz);
    void setMode(float x);
    void setTone(float x);

    int lfoPeriod() const { return period; }
    int lfoIndex() const { return lfoAt; }
    const DiodeSupplyPowerStage& powerStage() const { return power; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { powerRate.clear(); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void processNormal(const float* src, float* dst, int n);
    void processBrilliant(const float* src, float* dst, int n);
    void processVibrato(const float* src, float* dst, int n);
    void resetNormal();
    void resetBrilliant();
    void resetVibrato();
    void designNormalChannel();
    void designBrilliantChannel();
    void designToneStack();
    void designBrilliantVolume();
    void designToneCut();
    void designVibratoNetwork();

    bool topBoost = true, mode = false;
    float normalVol = 0.0f, brilliantVol = 0.546875f, tbBass = 0.53125f, tbTreble = 0.5859375f;
    float vibVol = 0.0f, vibRate = 6.1f, tone = 0.0f;
    int lfoAt = 0, period = 1;
    float normalGain = 0.0f, brilliantGain = 0.0f, vibGain = 0.0f;

    TK::FirstOrderSection normalInput{}, normalCoupling{};
    TK::FourthOrderSection normalNetwork{};
    TK::FirstOrderSection brilliantInput{}, tbHighpass{}, tbLowpass{}, tbVolume{}, tbShelf{}, brightHighpass{};
    TK::StateSpaceFilter3d toneStack;
    // The vibrato's phase-shift network: one input, the two outputs the oscillator pans between.
    TK::MultiOutputStateSpaceFilter<6, 1, 2> vibNetwork;
    TK::TransferCurveTable lfoShape;
    TK::BiquadSection vibFilter{};
    OversampledStageCurve normalCurve, brilliantCurve, tbCurve, vibCurve;

    TK::BiquadSection toneCut{};
    TK::FirstOrderSection outputHighpass{};
    SolvedNonlinearityTable currents;
    DiodeSupplyPowerStage power;
    OversampledBlock powerRate;
};

} // namespace QN::ZRB::FX::VN3
