#pragma once

#include "dsp/amps/bass-acoustic/ChunkedBiquad.h"
#include "dsp/amps/bass-acoustic/ChunkedCompactFilter.h"
#include "dsp/amps/bass-acoustic/TubePowerAmpCircuit.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/TwinHalfband4x.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The two-channel tube bass combo. A switch feeds the input to one channel; both always run, so the one
// left silent rings out. Channel 1: triode A (4x between half-band filters while oversampling), its tone
// stack, triode B (4x), its Volume's output network. Channel 2: triode B, its Volume's network and triode A
// as one 4x group, then its tone stack and output network. The sum passes two fixed high shelves. The power
// amp is the push-pull pentode circuit of the tube bass heads with one tube per side, in fixed or cathode
// bias, followed by a DC-blocking high-pass. Oversampling switches redesign what runs at the new rate and
// clear no converter state.
class AmblerB15HeritageKernel : public AmpKernelFrame<AmblerB15HeritageKernel>
{
public:
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::kernelSetter,
                                          .workBlocks = 8,
                                          .interStageGainDb = -20.0f,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    static const StoredCurve stageACurve, stageBCurve;

    AmblerB15HeritageKernel();

    void setChannelSelect(float on);
    void setBiasMode(float fixedBias);
    void setBass1(float x) { setBass(tone[0], x); }
    void setTreble1(float x) { setTreble(tone[0], x); }
    void setVolume1(float x);
    void setBass2(float x) { setBass(tone[1], x); }
    void setTreble2(float x) { setTreble(tone[1], x); }
    void setVolume2(float x);

    int channelCode() const { return channel; }
    // Whether the quiet channel is held (see quietHeld); holdsQuietChannel false runs both throughout.
    bool quietChannelHeld() const { return quietHeld; }
    bool holdsQuietChannel = true;
    const TK::TransferCurveTable& stageTable(int i) const { return i == 0 ? stageA : stageB; }
    const TubePowerAmpCircuit& powerAmp() const { return power; }

private:
    friend AmpKernelFrame;

    // A channel's tone stack with its two knobs as stored (Treble scaled to its reach).
    struct ChannelTone
    {
        float bass = 0.5f, treble = 0.5f;
        ChunkedCompactFilter<5> stack;
    };

    void buildTables();
    void freeTables();
    void designStages();
    void applyOversampling();
    void allocateStages(int n);
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void runFirstStages(float* first, float* second, int n, bool runsFirst, bool runsSecond);
    void holdIfSettled(const float* quiet, const float* fed, int n);
    void processPowerAmp(float* samples, int n);

    void setBass(ChannelTone& t, float x);
    void setTreble(ChannelTone& t, float x);
    void designToneStack(ChannelTone& t);
    void designVolume2Network();
    void designOutputNetworks();
    bool designable() const { return isPrepared() && sampleRate() > 0.0f; }
    int preampCode() const { return preampOversampling() ? 2 : 0; }

    std::array<ChannelTone, 2> tone;
    float volume1 = 0.5f, volume2 = 0.5f;
    int channel = 0;
    // The channel the input does not feed rings out; once its output has fallen under settledShare of
    // the fed channel's over a block, it is held at its last value until a knob of its path, the channel
    // switch, the oversampling, the rate or a reset wakes it. What it still gave lies under the output's
    // float resolution, so running it would change nothing that can be heard.
    static constexpr float settledShare = 1e-7f;
    bool quietHeld = false;
    float heldValue = 0.0f;
    bool fixedBias = false;
    TK::TransferCurveTable stageA, stageB;
    // At 4x while oversampling, where its recursion would set the pace of the group: run in chunks.
    ChunkedBiquad volume2Network;
    TK::BiquadSection shelf6k{}, shelf12k{};
    TK::FirstOrderSection outputNetwork1{}, outputNetwork2{}, outputHighPass{};
    TK::SampleBuffer channel1Buffer, channel2Buffer;
    // The 4x converters: triode A of channel 1 and the group of channel 2 side by side, then triode B of
    // channel 1.
    TK::TwinHalfband4x firstStages;
    OversampledBlock channel1StageB;
    TubePowerAmpCircuit power;
};

} // namespace QN::ZRB::FX::VN3
