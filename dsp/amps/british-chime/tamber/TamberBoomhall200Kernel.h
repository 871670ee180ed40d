#pragma once

#include "dsp/amps/british-chime/tamber/TamberGainTable.h"
#include "dsp/amps/british-chime/tamber/TamberStageCurve.h"
#include "dsp/amps/british-chime/tamber/TamberToneStack.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/SplitSupplyPowerStage.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The Boomhall head: two chains of three triode stages between fixed networks and networks that follow
// their gain pot (read from tables over its travel). Channel A ends in the classic treble/bass/middle
// stack, channel B in the one-knob Shape stack; each stack drives its chain's Volume network. A fourth
// stage, shelves, a spring reverb and the push-pull stage on two separate supply rails follow. The stage
// curves run 4x with preamp oversampling on, the power stage 2x with power-amp oversampling on.
class TamberBoomhall200Kernel : public AmpKernelFrame<TamberBoomhall200Kernel>
{
public:
    // The reverb's send in the work buffer, its return in a scratch buffer; the halves meet 35 dB down.
    static constexpr AmpContract contract{
        .fullPowerAmpModel = true, .workBlocks = 4, .scratchBuffers = 1, .interStageGainDb = -35.0f};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.lowPowerMode = true});
    static constexpr const char* springResponse = "ZRBResLegacy/TamberBoomhall200/SpringReverb.wav";

    // T1 to T4, inverting (their slope at 0 as the heads' like stages have it).
    static constexpr TamberStageCurve stageCurves[4] = {
        {2001, -10, 10, 0, 0, 62.3054, -30.0, -125.939},
        {2001, -10, 10, 0, 0, 51.1331, -30.0, -134.227},
        {2001, -10, 10, 0, 0, 90.288, -30.0, -124.495},
        {2001, -10, 10, 0, 0, 89.6503, -30.0, -143.683},
    };
    // The driver ahead of the power tubes, bending into its upper slope and cut off below.
    static constexpr TamberStageCurve driverCurve{2001, -4, 4, 0, 4.398403, -167.03, 60.0, 168.033};

    // Chain B's third-order Gain section over the pot: k, z1, z2, p1, p2, p3.
    static constexpr TamberGainTable chainBThird[6] = {
        {4.918e-10, 0.19096, 0.0088763}, {17857.1, 19841.3, 1.8575e6},  {1.39055e7, 74544, 5.38152e6},
        {1816.61, 1822.66, 1792.82},     {139749, 65003.6, 83551},      {1.39055e7, 74544, 1.85747e6},
    };
    // The pot's divider into the next grid, as the third-order section has it: its band gain below the
    // bright zero, k z1 z2 / (p2 p3), at the pot's ends and middle.
    static constexpr TamberGainTable bandGain{
        chainBThird[0].atLow * chainBThird[1].atLow / chainBThird[4].atLow,
        chainBThird[0].atMiddle * chainBThird[1].atMiddle / chainBThird[4].atMiddle,
        chainBThird[0].atHigh * chainBThird[1].atHigh * chainBThird[2].atHigh /
            (chainBThird[4].atHigh * chainBThird[5].atHigh)};
    // Chain A's first Gain biquad: k and the bright zero z as known, the coupling pole p1 as chain B's
    // (the same coupling), and p2 where the band gain k z / p2 is the same divider's.
    static constexpr TamberGainTable chainAFirstK{4.918e-10, 0.226197, 0.0158461};
    static constexpr TamberGainTable chainAFirstZ{10000, 11111.1, 3.0138e6};
    static constexpr TamberGainTable chainAFirst[4] = {
        chainAFirstK,
        chainAFirstZ,
        chainBThird[3],
        {chainAFirstK.atLow * chainAFirstZ.atLow / bandGain.atLow,
         chainAFirstK.atMiddle * chainAFirstZ.atMiddle / bandGain.atMiddle,
         chainAFirstK.atHigh * chainAFirstZ.atHigh / bandGain.atHigh},
    };
    // The second gang of either gain pot, k s (s + 15379939) / ((s + p1)(s + p2)): the Tamber heads'
    // second Gain divider (its coupling pole p1 and the pole p2 its wiper makes with the next grid), its
    // band gain k 15379939 / p2 the same divider's: k, p1, p2.
    static constexpr double gridZero = 15379939.0;
    static constexpr TamberGainTable secondGangPoles[2] = {{842.175, 842.039, 828.821}, {1.40836e7, 115946, 81111}};
    static constexpr TamberGainTable secondGang[3] = {
        {bandGain.atLow * secondGangPoles[1].atLow / gridZero, bandGain.atMiddle * secondGangPoles[1].atMiddle / gridZero,
         bandGain.atHigh * secondGangPoles[1].atHigh / gridZero},
        secondGangPoles[0],
        secondGangPoles[1],
    };

    TamberBoomhall200Kernel();

    void setGain(float x);
    void setVolume(float x);
    void setTreble(float x) { toneA.setTreble(x, sampleRate()); }
    void setMiddle(float x) { toneA.setMiddle(x, sampleRate()); }
    void setBass(float x) { toneA.setBass(x, sampleRate()); }
    void setGain2(float x);
    void setVolume2(float x);
    void setShape(float x) { toneB.setTreble(x, sampleRate()); }
    void setReverb(float x);
    void setAtten(float x) { atten = x; }
    // 0 (A) or 1 (B), truncated; any other value runs neither chain.
    void setChannel(float x) { channel = int(x); }
    void setLowPowerMode(bool on) { spring.setLowPowerMode(on); }

    float storedBass() const { return toneA.bass(); }
    float storedMiddle() const { return toneA.middle(); }
    float storedShape() const { return toneB.treble(); }
    const TamberToneStack& toneNetworkA() const { return toneA; }
    const TamberToneStack& toneNetworkB() const { return toneB; }
    const SplitSupplyPowerStage& powerStage() const { return power; }

    // A Volume pot's ratio and the resistance Rv its network puts on the stack before it.
    struct VolumeNetwork
    {
        float ratio;
        double resistance;
    };
    static VolumeNetwork volumeNetwork(float x);

private:
    friend AmpKernelFrame;

    // What one chain has of its own: its input networks, the two sections its gain pot sets (chain B's
    // first a third-order section, chain A's a biquad) and the fixed ones around them, their tables (the
    // first section's from 0, the second gang's from secondTables) and its knobs.
    static constexpr int secondTables = 6;
    struct Chain
    {
        TK::FirstOrderSection inputLowpass{};
        TK::ThirdOrderSection fixedThird{}, gainThird{};
        TK::BiquadSection gainFirst{}, fixedBiquad{}, gainSecond{};
        std::array<TK::TransferCurveTable, 9> gainCurves;
        float gain, volumeRatio;
        double volumeLoad; // Rv
        bool thirdOrderGain;

        Chain(float gain, float volume, bool thirdOrderGain);
        void clear();
        float read(int table) const { return gainCurves[size_t(table)].lookup(gain); }
    };

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp() { power.design(powerAmpRate()); }
    void allocateStages(int n) { spring.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { power.clearOversampling(); }
    void applyFullPowerAmpModel() { power.setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designChainBGain();
    void designChainAGain();
    void designFixedSections();
    void designReverbReturn();
    void runChain(Chain& chain, TamberToneStack& tone, float level, float* samples, int n);

    int channel = 0;
    float atten = 0.0f, reverb = 0.1171875f;
    TK::BiquadSection inputShelf{}, postLowShelf{}, postHighShelf{};
    Chain chainB, chainA;
    TamberToneStack toneB, toneA;
    std::array<OversampledStageCurve, 4> stages;
    TK::TransferCurveTable driver;
    TK::FirstOrderSection postHighpass{}, reverbReturn{}, outputHighpass{};
    TK::SpringReverbStage spring;
    SplitSupplyPowerStage power;
};

} // namespace QN::ZRB::FX::VN3
