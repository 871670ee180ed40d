#pragma once

#include "dsp/amps/british-chime/tamber/TamberStageCurve.h"
#include "dsp/amps/british-chime/tamber/TamberToneStack.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The GW30 head: an input network, two triode stages around the Gain coupling, the passive
// treble/bass/middle stack, a third stage after the split, Volume, and the push-pull stage on a supply
// charged by a vacuum diode. The stage curves run 4x with preamp oversampling on (the third stage too),
// the power stage 2x with power-amp oversampling on.
class TamberGW30Kernel : public AmpKernelFrame<TamberGW30Kernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // The two preamp stages (inverting; their slope at 0 as the heads' like stages have it) and the
    // third, which does not invert.
    static constexpr TamberStageCurve stageCurves[3] = {
        {1401, -4, 10, 0, 0, 75.851, -30.0, -127.282},
        {1401, -4, 10, 0, 0, 75.8052, -30.0, -130.326},
        {6001, -3, 3, 0, 0, -33.1244, 19.0, 33.1465},
    };

    TamberGW30Kernel();

    void setGain(float x);
    void setBass(float x) { tone.setBass(x, sampleRate()); }
    void setMiddle(float x) { tone.setMiddle(x, sampleRate()); }
    void setTreble(float x) { tone.setTreble(x, sampleRate()); }
    void setVolume(float x);

    float storedBass() const { return tone.bass(); }
    const FlexiPowerAmpStage<2>& powerStage() const { return power; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void allocateStages(int n) { power.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { power.reset(); }
    void applyFullPowerAmpModel() { power.setFullCircuitModel(fullPowerAmpModel()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designGainBiquad();

    float gain = 0.5842f, volume = 0.13724722f;
    TK::ThirdOrderSection inputNetwork{};
    TK::FirstOrderSection preampHighpass{}, outputHighpass{};
    TK::BiquadSection gainBiquad{};
    OversampledStageCurve stage1, stage2, stage3;
    TamberToneStack tone;
    FlexiPowerAmpStage<2> power;
};

} // namespace QN::ZRB::FX::VN3
