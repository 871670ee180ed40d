#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/SolvedSupplyStage.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A two-channel head: Clean (Gain Clean, Bright) and Lead (Gain Lead, Volume Lead), each in a Gain Lo
// and a Gain Hi mode with voicing filters of its own, through chains of biased tube stages (a stored
// curve read around an operating point, 4x with preamp oversampling, in four stage slots the channels
// share: the bias is added and the curve's value there taken off at the fast rate, so silence stays
// silent from the first sample); a four-capacitor stack with Contour. The power amp: the lead channel's
// presence shelves, Master A (Gain Lo) or Master B (Gain Hi), the push-pull stage on its sagging supply (2x
// with power-amp oversampling) or its stand-in curve with the full model off. A channel, mode or Bright
// change resets the kernel, so the new voicing starts from silence.
class EndelFerrowKernel : public AmpKernelFrame<EndelFerrowKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true,
                                          .workBlocks = 4,
                                          .interStageGainDb = -25.0f,
                                          .fullPowerAmpModelAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // A biased tube stage: the curve read at x / dbToGain(inDb) + bias, less its value at the bias,
    // times dbToGain(outDb + inDb); silence stays silent.
    struct TubeStage
    {
        float outDb, bias, inDb;
    };

    EndelFerrowKernel();

    void setGainClean(float x);
    void setGainLead(float x);
    void setMasterA(float x);
    void setMasterB(float x);
    void setVolumeLead(float x);
    void setBass(float x);
    void setMiddle(float x);
    void setTreble(float x);
    void setPresence(float x);
    // 0 Clean, 1 Lead; 0 Gain Lo, 1 Gain Hi (whole numbers); each ends with a reset.
    void setChannel(float x);
    void setChannelMode(float x);
    void setBright(float on);
    void setContour(float on);

    bool leadChannel() const { return channel == 1; }
    bool gainHigh() const { return mode == 1; }
    float channelLevel() const { return level; }
    const SolvedSupplyStage& powerStage() const { return power; }
    const TK::TransferCurveTable& standInCurve() const { return standIn; }
    const TK::TransferCurveTable& curveA() const { return tableA; }
    const TK::TransferCurveTable& curveB() const { return tableB; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp() { power.design(powerAmpRate()); }
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { power.clearConverters(); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    bool designable() const { return isPrepared() && sampleRate() > 0.0f; }
    void designCleanChannel();
    void designLeadChannel();
    void designBrightFilter();
    void designToneStack();
    void designPresence();
    void updateChannelLevel();
    void switchVoicing();
    void tubeStage(const TK::TransferCurveTable& curve, int slot, const TubeStage& stage, float* samples,
                   int n);
    void cleanPreamp(float* samples, int n);
    void leadPreamp(float* samples, int n);
    void gainIntoStage(float* samples, int n);
    double toneStackLoad() const;

    float cleanGain = 0.21618485f, leadGain = 0.6417338f, masterA = 1.0f, masterB = 1.0f;
    float volumeLead = 0.636472f, bass = 0.453f, middle = 0.656f, treble = 0.56637996f, presence = 0.551332f;
    float level = 0.5f;
    int channel = 0, mode = 0;
    bool bright = false, contour = false;

    TK::BiquadSection cleanShelf;
    TK::FirstOrderSection loLowpass, loHighpass, loOutShelf, loOutHighpass;
    TK::BiquadSection loLowShelf, loHighShelf;
    TK::FirstOrderSection hiLowpass, hiHighpass, hiLowCut, hiHighpass20, hiOutHighpass, hiOutLowShelf;
    TK::BiquadSection hiAir, hiShelfDown, hiShelfUp, hiDip;
    TK::FirstOrderSection brightFilter;
    TK::BiquadSection leadLowShelf, leadHighShelf;
    TK::FirstOrderSection leadHighpass, leadLowpass;
    TK::FirstOrderSection lo41, lo20;
    TK::BiquadSection loBottom, loTop, loAir;
    TK::FirstOrderSection hiLowpassA, hiLowpassB, hi20;
    TK::BiquadSection hiBottom, hiLowMid, hiMid, hiTop;
    TK::StateSpaceFilter4d toneStack;
    std::array<TK::BiquadSection, 3> presenceShelves;

    TK::TransferCurveTable tableA, tableB, standIn;
    std::array<OversampledBlock, 4> slots;
    SolvedSupplyStage power;
};

} // namespace QN::ZRB::FX::VN3
