#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/high-gain/skyharbor/SkyHarborPowerAmp.h"
#include "dsp/amps/high-gain/skyharbor/SkyHarborSections.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The 20-watt single-channel head. The preamp: a trim, three inverting triode curves with fixed voicing
// sections and the Gain filter between them, the three-knob stack, Master and two treble sections. The
// power amp (shared with the 100-watt head): Presence and the push-pull stage on its sagging two-node
// supply, always the full circuit. The rig's oversampling setting runs the curves at 4x and the power
// stage at 2x: at the base rate a full-gain note would fizz with aliasing.
class SkyHarborJCA20HKernel : public AmpKernelFrame<SkyHarborJCA20HKernel>
{
public:
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::both,
                                          .halves = AmpHalves::throughBuffer,
                                          .workBlocks = 4,
                                          .interStageGainDb = -10.0f,
                                          .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // The calibration the model passes at creation, through the level setters below.
    struct Numbers
    {
        float trimDb = 0.0f;
        float supplyScale = 1.0f;
        float powerInputDb = 0.0f;
        float outputDb = 0.0f;
    };

    SkyHarborJCA20HKernel() : SkyHarborJCA20HKernel(Numbers{}) {}
    explicit SkyHarborJCA20HKernel(const Numbers& numbers);

    // The level setters: trim, supply (358.5 V times the scale), power-amp input and output levels.
    float setTrimGainDb(float dB);
    void setSupplyScale(float x);
    void setPowerInputGainDb(float dB);
    void setOutputGainDb(float dB);

    void setGain(float x);
    void setBass(float x);
    void setMiddle(float x);
    void setTreble(float x);
    void setMaster(float x);
    void setPresence(float x);

    float trimGain() const { return trim; }
    float masterGain() const { return master; }
    float storedBass() const { return bass; }
    const SkyHarborPowerAmp& powerAmp() const { return power; }
    const TK::BiquadSection& gainFilter() const { return gainSection; }
    const TK::StateSpaceFilter3d& toneStackFilter() const { return toneStack; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void clearPreampOversampling() { stages.clear(); }
    void clearPowerAmpOversampling() { power.clearConverters(); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(const float* in, float* out, int n);

    bool designable() const { return isPrepared() && sampleRate() > 0.0f; }
    void designFixedSections();
    void designGainFilter();
    void designToneStack();
    void curveStage(int i, float* samples, int n)
    {
        stages.run(i, samples, n, preampOversampling() ? 2 : 0, workBuffer());
    }

    float trim = 1.0f, master = 1.0f;
    float gain = 0.5f, bass = 0.5f, middle = 0.5f, treble = 0.5f, presence = 0.5f;
    TK::FirstOrderSection s1, s2, s3, s4, s5, s6, s7, s8, s9;
    TK::BiquadSection gainSection, voicing;
    SkyHarborSections::CurveStages<3> stages;
    TK::StateSpaceFilter3d toneStack;
    SkyHarborPowerAmp power;
};

} // namespace QN::ZRB::FX::VN3
