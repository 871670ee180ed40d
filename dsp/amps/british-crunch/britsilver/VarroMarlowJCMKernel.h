#pragma once

#include "dsp/amps/british-crunch/britsilver/BritLeadHead.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TwoStepLaneStateSpace.h"

namespace QN::ZRB::FX::VN3
{

// The two-channel lead head of the JCM line: the lead heads' preamp with its own gains and corners,
// the shared tone stack with the master (every knob linear), a presence high shelf, the
// supply-coupled push-pull stage (or its table waveshaper with the full power-amp model off), a DC
// blocker, the channel's output level and a low shelf. Rhythm raises the power drive by 4 dB. The
// clippers run 4x and the power stage 2x oversampled with the oversampling setting.
class VarroMarlowJCMKernel : public BritLeadHead<VarroMarlowJCMKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true,
                                          .oversampling = OversamplingRoute::kernelSetter,
                                          .workBlocks = 4};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    VarroMarlowJCMKernel();

    void setLeadMaster(float x) { preamp.setLeadVolume(x); }
    void setMaster(float x);
    void setBass(float x);
    void setMiddle(float x);
    void setTreble(float x);
    void setPresence(float x);
    void setLeadCh(float on) { preamp.setLeadChannel(on != 0.0f); }
    void setRhythm(float on) { preamp.setRhythm(on != 0.0f); }

    float leadMasterGain() const { return preamp.leadVolumeFactor(); }
    // The tone network's inputs: bass, middle, treble, master.
    std::array<double, 4> toneNetworkInputs() const;

private:
    friend AmpKernelFrame;
    friend BritLeadHead;

    void buildPowerHalf() { toneNetwork.allocate(); }
    void freePowerHalf() { toneNetwork.release(); }
    void designPowerHalf();
    void clearPowerHalf();
    void processPowerAmp(float* samples, int n);

    void designToneNetwork();
    void designPresence();
    void designOutputFilters();

    float master = 0.546875f, treble = 0.5546875f, middle = 0.453125f, bass = 0.6328125f,
          presence = 0.4609375f;
    TK::StateSpaceFilter8d toneNetwork;
    TK::TwoStepLaneStateSpace<8> toneNetworkSteps;
    TK::FirstOrderSection presenceShelf{}, dcBlocker{};
    TK::BiquadSection outputShelf{};
};

} // namespace QN::ZRB::FX::VN3
