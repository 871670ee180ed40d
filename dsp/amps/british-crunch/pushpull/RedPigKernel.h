#pragma once

#include "dsp/amps/british-crunch/PushPullPowerStage.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/filters/TwoStepLaneStateSpace.h"
#include "dsp/blocks/rate/LookaheadOversampler4x.h"

namespace QN::ZRB::FX::VN3
{

// A two-channel head: a Bright and a Normal channel, each with its own gain, run singly or bridged (both
// fed from the input), meet in one volume network, then a third triode, a three-knob tone stack, a
// presence network and the table-driven push-pull power section. The triodes run at four times the rate
// while the preamp oversampling is on, the power section while the power-amp oversampling is on; both
// start on. There is no simpler power-amp model.
class RedPigKernel : public AmpKernelFrame<RedPigKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = false,
                                          .workBlocks = 4,
                                          .scratchBuffers = 2,
                                          .interStageGainDb = -33.0f,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // The channel modes: the Normal channel alone, the Bright channel alone, both with the bridge shelf on
    // the Bright path, both with it on the Normal path.
    enum Mode
    {
        normalAlone,
        brightAlone,
        bridgedBrightShelf,
        bridgedNormalShelf,
    };

    void setGainBright(float x);
    void setGainNormal(float x);
    void setBass(float x);
    void setMid(float x);
    void setTreble(float x);
    void setPresence(float x);
    // The channel code 0..3 as a whole number; nothing is redesigned or cleared.
    void setChannelMode(float mode);
    // The two switches that also set the code: 2 (bridge on) + 1 (channel switch at 0).
    void setBridge(float on);
    void setChannelSwitch(float position);

    int channelMode() const { return mode; }
    float storedBass() const { return bass; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void clearPreampOversampling();
    void clearPowerAmpOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);
    void oversampledChannels(const float* in, float* normal, float* bright, int n);

    void designInputFilters();
    void designVolumeNetwork();
    void designToneStack();
    void designPresenceNetwork();
    void switchesToMode();
    float powerRate() const { return powerAmpOversampling() ? 4.0f * sampleRate() : sampleRate(); }
    void splitChannels(const float* in, float* normal, float* bright, int n);
    void splitBridged(const float* in, float* shelved, float* plain, int n, TK::BiquadSection& shelvedPath,
                      TK::BiquadSection& plainPath);

    TK::FirstOrderSection brightInput, normalInput, postVolumeShelf;
    TK::BiquadSection bridgedNormalB, bridgedBrightB, bridgedBrightA, bridgedNormalA, bridgeShelf;
    TK::TransferCurveTable brightTriode, normalTriode, thirdTriode;
    TK::LookaheadOversampler4x brightRate, normalRate, thirdRate;
    TK::StateSpaceFilter5dTwoInput volume;
    TK::TwoStepLaneStateSpace<5, 2> volumeSteps;
    TK::StateSpaceFilter4d toneStack;
    TK::StateSpaceFilter7d presenceNetwork;
    TK::TwoStepLaneStateSpace<4> toneStackSteps;
    TK::TwoStepLaneStateSpace<7> presenceSteps;
    PushPullPowerStage power;
    OversampledBlock inputCouplingRate, pushPullRate;

    float gainBright = 0.5f, gainNormal = 0.4f, bass = 0.5f, mid = 0.5f, treble = 0.5f, presence = 0.5f;
    int mode = bridgedNormalShelf;
    bool bridge = true, channelSwitch = false;
};

} // namespace QN::ZRB::FX::VN3
