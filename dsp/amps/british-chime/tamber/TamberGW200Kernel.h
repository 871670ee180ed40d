#pragma once

#include "dsp/amps/british-chime/tamber/TamberStageCurve.h"
#include "dsp/amps/british-chime/tamber/TamberToneStack.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// The GW200 head: one tube curve run twice around the Gain network (a fourth-order coupling before it, a
// biquad after it), the passive stack with its middle pot to ground, Volume, and a single power curve. The
// three curves run 4x with the rig's oversampling on; there is no power-amp circuit. The Gain knob glides
// to its target through a 0.5 Hz one-pole, and the Gain network follows it once a block. The glide runs in
// double precision: a pole this near 1 in single precision wanders up to 0.2 % off its target and never
// settles, so the network would be designed again at every block and differently for every block size.
class TamberGW200Kernel : public AmpKernelFrame<TamberGW200Kernel>
{
public:
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::preampOnly};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // The preamp tube curve (inverting; its slope at 0 as the other heads' like stages have it) and the
    // power curve (its slope at 0 bends it as far into its end slopes at its range ends as the GW30's
    // non-inverting stage is at its own).
    static constexpr TamberStageCurve tubeCurve{1001, -10, 10, 0, -0.26599753, 79.91, -30.0, -166.51};
    static constexpr TamberStageCurve powerCurve{1001, -10, 10, 0.21094793, 0.21056648, -49.6704, 9.0, 49.6704};

    TamberGW200Kernel();

    void setGain(float x) { gainTarget = x; }
    void setVolume(float x);
    void setTreble(float x) { tone.setTreble(x, sampleRate()); }
    void setBass(float x) { tone.setBass(x, sampleRate()); }
    void setMiddle(float x) { tone.setMiddle(x, sampleRate()); }

    float smoothedGain() const { return float(gain); }
    float storedBass() const { return tone.bass(); }
    const TamberToneStack& toneStack() const { return tone; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void clearPreampOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void followGain(int n);
    void designGainNetwork();

    float gainTarget = 0.7f;
    double gain = 0.0; // the smoothed Gain the network is designed for
    float volume = 0.18324597f;
    TK::FirstOrderSection inputLowpass{}, outputHighpass{};
    TK::FirstOrderSectionD gainSmoother{};
    TK::FourthOrderSection gainCoupling{};
    TK::BiquadSection gainBiquad{};
    OversampledStageCurve stage1, stage2, powerStage;
    TamberToneStack tone;
};

} // namespace QN::ZRB::FX::VN3
