#pragma once

#include "dsp/amps/british-crunch/marlow/Brit8000PreampNetwork.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The 8000 single-channel head: a "Sensitivity" switch that adds a first triode stage behind an input
// shelf, the "Preamp" gain network, two more stages with fixed networks between them, the passive
// treble/bass/middle stack, the eight-state presence network in the power amp's feedback, the master and
// the push-pull stage on the AFD's supply network. Both oversampling flags start on; the power stage
// always runs its circuit (the quality switch is stored and changes nothing).
class Brit8000Kernel : public AmpKernelFrame<Brit8000Kernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    Brit8000Kernel();

    // The first stage runs while the value is 1.
    void setSensitivity(float x) { sensitivity = int(x); }
    void setPresence(float x);
    void setBass(float x);
    void setMiddle(float x);
    void setTreble(float x);
    void setMaster(float x);
    void setPreamp(float x);

    float masterGain() const { return master; }
    const Brit8000PreampNetwork& preampNetwork() const { return preampTables; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp() { power.setOversampling(powerAmpOversampling()); }
    void allocateStages(int n) { power.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designFixedFilters();
    void designToneStack();
    bool designed() const { return isPrepared() && sampleRate() > 0.0f; }

    int sensitivity = 1;
    float preamp = 0.5f, bass = 0.4f, middle = 0.5f, treble = 0.6f, presence = 0.5f;
    float master = 0.194703028f;
    OversampledStageCurve stage1, stage2, stage3;
    Brit8000PreampNetwork preampTables;
    TK::FirstOrderSection inputLowpass{}, highpassA{}, highpassB{};
    TK::BiquadSection inputShelf{}, preampSection{}, brightNetwork{}, lowShelf{};
    TK::FourthOrderSection fixedNetwork{};
    TK::StateSpaceFilter3d toneStack;
    TK::StateSpaceFilter8d presenceNetwork;
    FlexiPowerAmpStage<3> power;
};

} // namespace QN::ZRB::FX::VN3
