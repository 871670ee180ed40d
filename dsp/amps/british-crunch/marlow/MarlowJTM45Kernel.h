#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The two-channel '45 head: a "High Treble" and a "Normal" channel, each a triode stage and a coupling
// network that carries both volume pots, alone or both in parallel (bridged, +3 dB in, then a high shelf
// cut or a low-pass), then a third stage, the passive treble/bass/middle stack, the presence peak and the
// push-pull power stage on its supply. The stage curves run 4x with preamp oversampling on, the power
// stage 2x with power-amp oversampling on.
class MarlowJTM45Kernel : public AmpKernelFrame<MarlowJTM45Kernel>
{
public:
    // The Normal channel's copy of the input in the bridged modes.
    static constexpr AmpContract contract{.fullPowerAmpModel = true, .scratchBuffers = 1};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // 0 Normal alone, 1 High Treble alone, 2 both with the shelf, 3 both with the low-pass.
    enum Mode
    {
        normalAlone,
        highTrebleAlone,
        bridgedShelf,
        bridgedLowpass,
    };

    MarlowJTM45Kernel();

    void setPresence(float x);
    void setBass(float x);
    void setMid(float x);
    void setTreble(float x);
    void setHighTreble(float x);
    void setNormal(float x);
    // Another mode processes neither channel.
    void setChannelMode(int m);
    // The model's two switches, which select the mode together: a value counts as 0 only when it is 0.
    void setChannelSwitch(float x);
    void setBridgeSwitch(float x);

    int channelMode() const { return mode; }
    float storedBass() const { return bass; }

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

    bool uses(bool highTrebleNetwork) const;
    void designCouplings();
    void designBridgedFilters();
    void designToneStack();
    void designPresence();
    void runChannel(OversampledStageCurve& stage, TK::StateSpaceFilter4d& coupling, float* samples, int n);

    float presence = 0.359375f, bass = 0.390625f, mid = 0.53125f, treble = 0.6953125f;
    float highTreble = 0.53125f, normal = 0.515625f;
    float channelSwitch = 0.0f, bridgeSwitch = 0.0f;
    int mode = normalAlone;
    OversampledStageCurve highTrebleStage, normalStage, thirdStage;
    TK::StateSpaceFilter4d highTrebleCoupling, normalCoupling;
    TK::FirstOrderSection shelf{}, lowpass{};
    TK::StateSpaceFilter3d toneStack;
    TK::BiquadSection presenceFilter{};
    FlexiPowerAmpStage<3> power;
};

} // namespace QN::ZRB::FX::VN3
