#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/DiodeSupplyPowerStage.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/amps/high-gain/corwin/CorwinFourStageChannel.h"
#include "dsp/amps/high-gain/corwin/CorwinTwoStageChannel.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A three-channel high-gain head. Channels 0 and 1 are one four-stage preamp with two knob sets,
// channel 2 a two-stage preamp; each ends in its own tone network. Then the boost and power-select
// level, Master, two fixed presence peaks and the spring reverb's send; the power amp is a solved
// push-pull table on a two-node supply that sags through its diodes, at 2x with power-amp
// oversampling.
class CorwinV3MKernel : public AmpKernelFrame<CorwinV3MKernel>
{
public:
    static constexpr AmpContract contract{
        .workBlocks = 4, .scratchBuffers = 1, .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();
    static constexpr const char* springResponse = "ZRBResLegacy/CorwinV3M/SpringReverb.wav";

    CorwinV3MKernel();

    // 0, 1 or 2; every call, also with the same channel, starts every filter, converter, the supply and
    // the reverb from rest; the tone networks keep their states.
    void setChannel(float x);
    // The knobs of channel C (0 to 2).
    template <int C> void setDriveMode(float x) { channel<C>().setDriveMode(int(x)); }
    template <int C> void setGain(float x)
    {
        redesign(channel<C>().setGain(x), [&] { gainNetwork<C>(); });
    }
    template <int C> void setEqx(float x)
    {
        redesign(channel<C>().setEqx(x != 0.0f), [&] { toneStack<C>(); });
    }
    template <int C> void setBass(float x)
    {
        redesign(channel<C>().setBass(x), [&] { toneStack<C>(); });
    }
    template <int C> void setMid(float x)
    {
        redesign(channel<C>().setMid(x), [&] { toneStack<C>(); });
    }
    template <int C> void setTreble(float x)
    {
        redesign(channel<C>().setTreble(x), [&] { toneStack<C>(); });
    }
    template <int C> void setPresence(float x)
    {
        redesign(channel<C>().setPresence(x), [&] { toneStack<C>(); });
    }
    template <int C> void setVolume(float x)
    {
        redesign(channel<C>().setVolume(x), [&] { toneStack<C>(); });
    }
    void setBoost(float x);
    // dB, 0 to 6.
    void setBoostLevel(float dB);
    // 0, 1 or 2: -8.54, -3.57 or 0 dB.
    void setPowerSelect(float x);
    void setMaster(float x) { master = x; }
    void setReverb(float x);
    // Every channel's tone network in double precision: the reference for the float run.
    void setReferenceToneNetworks(bool on);

    int channelIndex() const { return selected; }
    float boostGain() const { return boost; }
    float reverbLevel() const { return reverbSend; }
    const CorwinFourStageChannel& fourStageChannel(int c) const { return fourStage[size_t(c)]; }
    const CorwinTwoStageChannel& twoStageChannel() const { return twoStage; }
    const CorwinFourStageCurves& stageCurves() const { return curves; }
    const SolvedNonlinearityTable& powerStageTable() const { return powerTable; }
    const DiodeSupplyPowerStageOf<2>& powerStage() const { return power; }
    const TK::BiquadSection& peakFilter(int i) const { return peaks[size_t(i)]; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void allocateStages(int n) { reverb.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { powerRate.clear(); }
    void clearState();
    void clearChannelState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    template <int C> auto& channel()
    {
        static_assert(C >= 0 && C <= 2);
        if constexpr (C == 2)
            return twoStage;
        else
            return fourStage[C];
    }
    bool designable() const { return isPrepared() && sampleRate() > 0.0f; }
    template <typename Design> void redesign(bool changed, Design design)
    {
        if (changed && designable()) design();
    }
    template <int C> void gainNetwork() { channel<C>().designGainNetwork(sampleRate()); }
    template <int C> void toneStack() { channel<C>().designToneStack(sampleRate()); }
    void designPeakFilters();
    void updateBoostGain();

    int selected = 0, powerSelect = 2;
    bool boostOn = false;
    float boostLevel = 0.0f, master = 0.5f, reverbSend = 0.0f, boost = 0.0f;
    float supplyDesignRate = 0.0f;
    std::array<CorwinFourStageChannel, 2> fourStage;
    CorwinTwoStageChannel twoStage;
    CorwinFourStageCurves curves;
    TK::SpringReverbStage reverb;
    std::array<TK::BiquadSection, 2> peaks{};
    SolvedNonlinearityTable powerTable;
    DiodeSupplyPowerStageOf<2> power;
    OversampledBlock powerRate;
};

} // namespace QN::ZRB::FX::VN3
