#pragma once

#include "dsp/amps/british-chime/tamber/TamberGainTable.h"
#include "dsp/amps/british-chime/tamber/TamberStageCurve.h"
#include "dsp/amps/british-chime/tamber/TamberToneStack.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The Crestline head: four triode stages between fixed networks and two whose corners follow the Gain pot
// (read from tables over its travel), the passive treble/bass/middle stack, a linear Volume, a spring
// reverb and the push-pull stage on a capacitor, choke and capacitor supply. The stage curves run 4x with
// preamp oversampling on, the power stage 2x with power-amp oversampling on.
class TamberCrestline50Kernel : public AmpKernelFrame<TamberCrestline50Kernel>
{
public:
    // The reverb's send in the work buffer, its return in a scratch buffer.
    static constexpr AmpContract contract{.fullPowerAmpModel = true, .workBlocks = 4, .scratchBuffers = 1};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.lowPowerMode = true});
    static constexpr const char* springResponse = "ZRBResLegacy/TamberCrestvb50/SpringReverb.wav";

    // T1 to T4, inverting (their slope at 0 as the heads' like stages have it).
    static constexpr TamberStageCurve stageCurves[4] = {
        {1401, -4, 10, 0, 0, 75.4407, -30.0, -133.634},
        {1401, -4, 10, 0, 0, 90.4098, -30.0, -119.842},
        {1401, -4, 10, 0, 0, 71.0763, -30.0, -164.47},
        {1401, -4, 10, 0, 0, 85.8199, -30.0, -151.715},
    };
    // Over the Gain pot: k, z, p1, p2 of the third-order section; k, p1, p2 of the biquad.
    static constexpr TamberGainTable gainTables[7] = {
        {0.000829643, 5478.88, 5131.07}, {10000, 11111.1, 3.0138e6},  {20042.4, 20056.3, 21266.7},
        {9.61552e6, 75989.9, 1.81781e6}, {0.000902684, 6870.6, 47212.8}, {842.175, 842.039, 828.821},
        {1.40836e7, 115946, 81111},
    };

    TamberCrestline50Kernel();

    void setGain(float x);
    void setVolume(float x) { volume = x; }
    void setReverb(float x);
    void setBass(float x) { tone.setBass(x, sampleRate()); }
    void setMiddle(float x) { tone.setMiddle(x, sampleRate()); }
    void setTreble(float x) { tone.setTreble(x, sampleRate()); }
    void setLowPowerMode(bool on) { spring.setLowPowerMode(on); }

    float storedBass() const { return tone.bass(); }
    const FlexiPowerAmpStage<3>& powerStage() const { return power; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void allocateStages(int n);
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { power.reset(); }
    void applyFullPowerAmpModel() { power.setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designGainSections();
    void designReverbReturn();
    float gainValue(int table) const { return gainCurves[size_t(table)].lookup(gain); }

    float gain = 0.59f, volume = 0.58f, reverb = 0.5f;
    TK::FirstOrderSection inputLowpass{}, outputLowpass{}, outputHighpass{};
    TK::FourthOrderSection inputNetwork{};
    TK::ThirdOrderSection gainThird{}, fixedThird1{}, fixedThird2{};
    TK::BiquadSection gainBiquad{}, fixedBiquad{}, reverbReturn{};
    std::array<OversampledStageCurve, 4> stages;
    std::array<TK::TransferCurveTable, 7> gainCurves;
    TamberToneStack tone;
    TK::SpringReverbStage spring;
    FlexiPowerAmpStage<3> power;
};

} // namespace QN::ZRB::FX::VN3
