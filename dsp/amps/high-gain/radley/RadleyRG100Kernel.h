#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/high-gain/radley/RadleyRG100StageLanes.h"
#include "dsp/amps/high-gain/radley/RadleyRG100Stages.h"
#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/CircuitSolving.h"
#include "dsp/blocks/filters/EllipticRateChangeFilter.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

namespace QN::ZRB::FX::VN3
{

// The solid-state head: two inputs, a clean channel and a channel with clipping diodes ("Pull" picks the
// other pair and adds 18 dB), three transistor stages solved per sample by Newton iteration at about
// 160 kHz, the passive bass/middle/treble stack with the channel's volume pot, Presence and a spring
// reverb. The whole sound is the preamp half's; the power-amp half passes the block.
class RadleyRG100Kernel : public AmpKernelFrame<RadleyRG100Kernel>
{
public:
    // The stages' oversampled block and its half-rate step down; the reverb's return.
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::kernelSetter,
                                          .workBlocks = 6,
                                          .scratchBuffers = 1,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true,
                                          .fullPowerAmpModelAtStart = false};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();
    static constexpr const char* springResponse = "ZRBResLegacy/RadleyRG100/SpringReverb.wav";

    RadleyRG100Kernel();

    void setInput(float x);
    void setChannel(float x);
    void setGainCH1(float x) { setGain(0, x); }
    void setGainCH2(float x) { setGain(1, x); }
    void setVolumeCH1(float x) { setToneKnob(volume[0], x); }
    void setVolumeCH2(float x) { setToneKnob(volume[1], x); }
    void setPull(float x);
    void setBass(float x) { setToneKnob(bass, x); }
    void setMiddle(float x) { setToneKnob(middle, x); }
    void setTreble(float x) { setToneKnob(treble, x); }
    void setPresence(float x);
    void setReverb(float x) { reverb = x; }

    // The stages' rate over the base rate: 1, 2 or 4.
    int oversamplingFactor() const { return 1 << factorIndex; }
    // How the stages find their currents: predicted (the default) or by the reference iteration, which
    // stays the measure the predicted solving is held to.
    void setSolving(CircuitSolving s) { solving = s; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n) { spring.setMaxBlockSize(n); }
    void applyOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float*, int) {}

    void setGain(int ofChannel, float x);
    // A knob of the tone stack (a volume pot among them): stored, the stack designed again.
    void setToneKnob(float& knob, float x);
    double stageRate() const { return double(sampleRate()) * oversamplingFactor(); }
    void designInput();
    void designTransistorStages();
    void designDiodes();
    void designToneStack();
    void designPresence();
    void giveBackLanes();
    void runStages(float* __restrict samples, int n);
    void runOversampled(float* samples, int n);

    int input = 0, channel = 0;
    float gain[2] = {0.5f, 0.5f}, volume[2] = {0.5f, 0.5f};
    bool pull = false;
    float bass = 0.5f, middle = 0.5f, treble = 0.5f, presence = 0.5f, reverb = 0.0f;
    int factorIndex = 0;
    CircuitSolving solving = CircuitSolving::predicted;

    // The input network in chunks, its two states its modes.
    TK::ChunkedSystem<2> inputRun;
    FetStage stage1, stage2;
    FetDiodeStage stage3;
    // The stages' weights as the lanes lay them out, and the stages' state in the lanes of the predicted
    // solving from one run to the next while `inLanes` holds: it goes back into the stages (giveBackLanes)
    // before a stage is designed or loaded and before the reference iteration runs them, and the layout and
    // the lanes are taken again at the next predicted run.
    RadleyRG100StageLanes::Layout laneLayout{};
    RadleyRG100StageLanes lanes{stage1, stage2, stage3, laneLayout};
    bool inLanes = false;
    TK::BiquadSection stageFilter{};
    // Up to the stages' rate and back: the half-band pairs, and before the last 2:1 step down an
    // elliptic low-pass at twice the rate, so that the transition band of that step lets no fold-over of
    // the clipped stages' harmonics into the top of the audio band.
    TK::HalfbandState up4{}, up2{}, downFirst{}, downLast{};
    TK::EllipticRateChangeFilter antiAlias;
    // The stack's design, which toneRun runs in chunks.
    TK::StateSpaceFilter4d toneStack;
    TK::ChunkedSystem<4> toneRun;
    // The presence shelf and its high-pass in series, in chunks.
    TK::ChunkedSystem<2> presenceRun;
    TK::SpringReverbStage spring;
};

} // namespace QN::ZRB::FX::VN3
