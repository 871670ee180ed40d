#pragma once

#include "dsp/amps/british-crunch/britsilver/BritLeadHead.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TwoStepLaneStateSpace.h"

namespace QN::ZRB::FX::VN3
{

// The silver lead head: the lead heads' preamp with its own gains and corners, the tone stack with the
// master, the presence network and the supply-coupled push-pull stage (or its table waveshaper with
// the full power-amp model off). The clippers run 4x and the power stage 2x oversampled with the
// oversampling setting; both are on from construction.
class BritSilverKernel : public BritLeadHead<BritSilverKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true,
                                          .oversampling = OversamplingRoute::kernelSetter,
                                          .workBlocks = 4,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    BritSilverKernel();

    void setLeadVolume(float x) { preamp.setLeadVolume(x); }
    void setMaster(float x);
    void setBass(float x);
    void setMid(float x);
    void setTreble(float x);
    void setPresence(float x);
    void setRythm(float on) { preamp.setRhythm(on != 0.0f); }
    void setLead(float on) { preamp.setLeadChannel(on != 0.0f); }

    float leadVolumeFactor() const { return preamp.leadVolumeFactor(); }
    // The tone stack's inputs after their tapers: bass, middle, treble, master.
    std::array<double, 4> toneStackInputs() const;

private:
    friend AmpKernelFrame;
    friend BritLeadHead;

    void buildPowerHalf();
    void freePowerHalf();
    void designPowerHalf();
    void clearPowerHalf();
    void processPowerAmp(float* samples, int n);

    void designToneStack();
    void designPresenceNetwork();

    float master = 0.7f, treble = 0.55f, mid = 0.6f, bass = 0.5f, presence = 0.3f;
    TK::StateSpaceFilter8d toneStack;
    TK::StateSpaceFilter8d presenceNetwork;
    TK::TwoStepLaneStateSpace<8> toneStackSteps, presenceSteps;
};

} // namespace QN::ZRB::FX::VN3
