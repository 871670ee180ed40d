#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The 100-watt head with a normal and a bright input, chosen by the Bright switch, each with its own
// shelves and volume network ahead of the shared second stage; the six-state bass/middle/treble stack,
// the master, the third stage and the presence network; the push-pull stage on its four-state supply,
// always the full circuit (the quality switch is stored and changes nothing). The rig's oversampling
// setting runs the three curves at 4x and the power stage at 2x.
class HiAmpKernel : public AmpKernelFrame<HiAmpKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true,
                                          .workBlocks = 4,
                                          .interStageGainDb = -27.0f,
                                          .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    HiAmpKernel();

    // 1 plays the bright channel, 0 the normal one.
    void setBright(float x) { bright = int(x); }
    void setNormalVolume(float x);
    void setBrightVolume(float x);
    void setBass(float x);
    void setMiddle(float x);
    void setTreble(float x);
    void setPresence(float x);
    void setMaster(float x);

    float masterGain() const { return master; }
    const TK::StateSpaceFilter6d& toneStackFilter() const { return toneStack; }
    const TK::StateSpaceFilter4d& presenceFilter() const { return presenceNetwork; }
    const TK::BiquadSection& normalVolumeFilter() const { return normalVolumeNetwork; }
    const TK::ThirdOrderSection& brightVolumeFilter() const { return brightVolumeNetwork; }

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
    void processPowerAmp(float* samples, int n) { power.process(samples, n); }

    bool designed() const { return isPrepared() && sampleRate() > 0.0f; }
    void designShelves();
    void designNormalVolume();
    void designBrightVolume();
    void designToneStack();
    void designPresence();

    int bright = 0;
    float normalVolume = 0.5f, brightVolume = 0.5f, bass = 0.5f, middle = 0.5f, treble = 0.5f, presence = 0.5f;
    float master = 0.0f, trim = 0.0f;
    TK::BiquadSection normalVolumeNetwork{};
    TK::FirstOrderSection normalTreble{}, brightInput{}, brightTreble{};
    TK::ThirdOrderSection brightVolumeNetwork{};
    TK::StateSpaceFilter6d toneStack;
    TK::StateSpaceFilter4d presenceNetwork;
    OversampledStageCurve stage1, stage2, stage3;
    FlexiPowerAmpStage<4> power;
};

} // namespace QN::ZRB::FX::VN3
