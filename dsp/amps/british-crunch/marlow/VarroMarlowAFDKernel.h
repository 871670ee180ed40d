#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The AFD single-channel high-gain head: an input network, three cascaded triode stages with the gain
// network and fixed shelves between them, the passive treble/bass/middle stack, the presence network,
// the master volume, the "AFD" voicing (a low boost and a slight top cut at the input) and the push-pull
// power stage on its supply, followed by an output dip and low-pass. The stage curves run 4x with
// preamp oversampling on, the power stage 2x with power-amp oversampling on.
class VarroMarlowAFDKernel : public AmpKernelFrame<VarroMarlowAFDKernel>
{
public:
    // A flag set again to its value changes nothing.
    static constexpr AmpContract contract{.fullPowerAmpModel = true, .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    VarroMarlowAFDKernel();

    void setGain(float x);
    void setBass(float x);
    void setMiddle(float x);
    void setTreble(float x);
    void setPresence(float x);
    void setMaster(float x);
    // The voicing runs while the value is 1.
    void setAFD(float x) { voicing = int(x); }

    float powerInputGain() const { return master; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp() { power.setOversampling(powerAmpOversampling()); }
    void allocateStages(int n) { power.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void applyFullPowerAmpModel() { power.setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designFixedFilters();
    void designGainNetwork();
    void designToneStack();
    void designPresence();

    float gain = 0.8984375f, bass = 0.59375f, middle = 0.2578125f, treble = 0.8203125f, presence = 0.5390625f;
    float master = 0.154819116f;
    int voicing = 0;
    float designedRate = 0.0f;
    OversampledStageCurve stage1, stage2, stage3;
    TK::FirstOrderSection inputLowpass{}, highpassA1{}, shelfA2{}, lowpassA3{}, shelfB1{}, highpassB2{}, shelfB3{};
    TK::ThirdOrderSectionD inputNetwork{};
    TK::FourthOrderSection gainNetwork{};
    TK::BiquadSection outputDip{}, outputLowpass{}, voicingBoost{}, voicingCut{}, presenceNetwork{};
    TK::StateSpaceFilter3d toneStack;
    FlexiPowerAmpStage<3> power;
};

} // namespace QN::ZRB::FX::VN3
