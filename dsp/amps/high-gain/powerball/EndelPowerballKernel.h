#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/DiodeSupplyPowerStage.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/FlatEndCurve.h"
#include "dsp/blocks/filters/ChunkedStateSpace.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/LookaheadOversampler4x.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A two-channel high-gain head. Channel I (clean, or crunch with "Gain Low/High" on High) picks one of
// four gain networks by its Bright and Bottom switches; channel II (lead, low or high gain) has a gain
// network and a band-pass per mode and one more triode stage. Five stage curves (4x with preamp
// oversampling) between shelving filters, a passive stack per channel solved from its components, then
// Master, Presence and Depth, 21 dB of drive and a push-pull stage loaded by its sagging diode supply
// (2x with power-amp oversampling; its curve at nominal supply with the full model off).
class EndelPowerballKernel : public AmpKernelFrame<EndelPowerballKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true,
                                          .oversampling = OversamplingRoute::both,
                                          .workBlocks = 4,
                                          .fullPowerAmpModelAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    EndelPowerballKernel();

    void setGainClean(float x);
    void setGainLead(float x);
    void setVolumeClean(float x);
    void setVolumeCrunch(float x);
    void setVolumeLow(float x);
    void setVolumeHigh(float x);
    void setBassClean(float x);
    void setBassLead(float x);
    void setMiddle(float x);
    void setMiddleOpen(float x);
    void setMiddleFocused(float x);
    void setTrebleClean(float x);
    void setTrebleCrunch(float x);
    void setTrebleLead(float x);
    void setPresence(float x);
    void setDepth(float x);
    void setMaster(float x);
    // Switches: 0 or 1 ("Channel" 1 is channel II, "Open Focused" 1 is Focused, "Gain Low/High" 1 High).
    void setChannel(float on);
    void setOpenFocused(float on);
    void setGainLowHigh(float on);
    void setBright(float on);
    void setBottom(float on);
    void setBottomLow(float on);
    void setBottomHigh(float on);

    float bassCleanKnob() const { return bassClean; }
    float bassLeadKnob() const { return bassLead; }
    float volumeFactor() const { return volumeGain; }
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

    bool designable() const { return isPrepared() && sampleRate() > 0.0f; }
    void designPrototypes();
    void designChannelShelves();
    void designPowerSections();
    void designCleanGainNetwork();
    void designLeadGainNetwork();
    void designToneStackI();
    void designToneStackII();
    void setVolumeGain(float value, float dB);
    template <typename Clear> void setCleanSwitch(bool& flag, float on, Clear clearFor);
    void applyChannelVolume();
    // Stage k in place, the steps before(x) and after(y) of the base rate in the oversampler's
    // interpolation and decimation passes (see LookaheadOversampler4x).
    template <typename Before, typename After> void runStage(int k, float* samples, int n, Before&& before, After&& after);
    template <typename Before> void runStage(int k, float* samples, int n, Before&& before);
    void preampChannelI(float* samples, int n);
    void preampChannelII(float* samples, int n);

    bool channelII = true, gainHigh = false, bottom = false, bright = false;
    bool bottomLow = true, bottomHigh = false, focused = false;
    float inputGain = 1.0f, channelIGain = 1.0f, volumeGain = 0.0f, masterGain = 0.10528531f;
    float outputGain = 1.0f;
    float gainClean = 0.4296875f, gainLead = 0.6171875f;
    float volumeClean = 0.3984375f, volumeCrunch = 0.4296875f, volumeLow = 0.4375f, volumeHigh = 0.4609375f;
    float bassClean = 0.443125f, middle = 0.27296874f, trebleClean = 0.5546875f, trebleCrunch = 0.5703125f;
    float bassLead = 0.68289065f, middleOpen = 0.6055469f, middleFocused = 0.5f, trebleLead = 0.4140625f;
    float presence = 0.1328125f, depth = 0.1953125f;

    TK::FirstOrderSection inShelfA{}, inShelfB{}, hp1{}, shelf2A{}, shelf2B{}, hp2{}, leadShelfA{}, leadShelfB{},
        leadHp3{}, leadLp3A{}, leadLp3B{}, shelf4A{}, shelf4B{}, crunchLp{}, outShelfA{}, outShelfB{}, hp5{},
        powerHp{}, leadPowerLp{}, netBottom{}, netBottomBright{};
    TK::BiquadSection leadPeakMid{}, leadPeakTreble{}, netPlain{}, netBright{}, leadNet{}, bottomPeak{},
        leadBandLow{}, leadBandHigh{}, leadToneCut{}, cleanTilt{}, cleanLowCut{}, crunchTrebleCut{},
        presenceFilter{}, depthFilter{}, leadPowerPeak{};
    // The stage curves and the power stage's curve, each also kept for branch-free reads (their ends are
    // flat).
    std::array<TK::TransferCurveTable, 5> stageCurves;
    TK::TransferCurveTable powerCurve;
    std::array<TK::FlatEndCurve, 5> stageReads;
    TK::FlatEndCurve powerReads;
    TK::StateSpaceFilter3d toneStackI;
    TK::StateSpaceFilter5d toneStackII;
    TK::ChunkedStateSpace<3> toneStackIRun;
    TK::ChunkedStateSpace<5> toneStackIIRun;
    SolvedNonlinearityTable powerTable;
    DiodeSupplyPowerStage power;
    std::array<TK::LookaheadOversampler4x, 5> stageRates{};
    OversampledBlock powerRate;
};

} // namespace QN::ZRB::FX::VN3
