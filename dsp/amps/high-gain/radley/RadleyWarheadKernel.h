#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledRestCurve.h"
#include "dsp/amps/high-gain/radley/RadleyWarheadNetworks.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TablePortCircuit.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The single-channel metal head: four tube stages with fixed filters between them and, after the third, a
// series resistor and capacitor into an antiparallel diode pair solved per sample; the spring reverb send,
// Volume, the passive treble/bass network, the active mid control, a nine-band graphic equaliser; then a
// fixed drive into a hard clip. The stage curves run 4x with preamp oversampling; the diode stage always
// runs at the base rate.
class RadleyWarheadKernel : public AmpKernelFrame<RadleyWarheadKernel>
{
public:
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::preampOnly,
                                          .scratchBuffers = 1,
                                          .interStageGainDb = -15.0f,
                                          .preampClearsOnlyWhenSwitchedOn = true,
                                          .fullPowerAmpModelAtStart = false};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.lowPowerMode = true});
    static constexpr const char* springResponse = "ZRBResLegacy/SpringReverbs/CalderSRVintage.wav";
    // The power stage's largest output: the clip level times the output level.
    static constexpr float outputCeiling = 0.79432823f * 1.1116731f;

    RadleyWarheadKernel();

    void setGain(float x);
    void setBass(float x);
    void setMidLevel(float x);
    void setFrequency(float x);
    void setTreble(float x);
    void setVolume(float x) { volume = x; }
    // Band 0 (65 Hz) to 8 (16 kHz), x the knob's engine value (0.5 flat).
    void setEqBand(int band, float x);
    template <int band> void setEqBandAt(float x) { setEqBand(band, x); }
    // Engine value 0 to 0.2.
    void setReverb(float x) { reverb = 0.5f * x; }
    void setLowPowerMode(bool on) { spring.setLowPowerMode(on); }

    float bassPosition() const { return bass; }
    float eqBandValue(int band) const { return eqValues[size_t(band)]; }
    // The diode stage's capacitor voltage.
    float diodeCapacitorVoltage() const { return diode.circuit.x[0]; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n) { spring.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designDiodeStage();
    void designToneNetwork();
    void designMidSection();
    void designEqBand(int band);

    float gain = 0.5f, volume = 0.375f, treble = 0.5f, bass = 0.5f, midLevel = 0.0f, midFrequency = 0.0f;
    std::array<float, RadleyWarheadNetworks::eqBands> eqValues{0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                                               0.5f, 0.5f, 0.5f, 0.5f};
    float reverb = 0.0f;

    TK::BiquadSection inputBandpass{};
    TK::FirstOrderSection inputShelf{};
    std::array<TK::FirstOrderSection, 5> afterStage1{};
    TK::FirstOrderSection afterStage2{};
    // The 16 Hz shelf and 17 kHz low-pass, after the gain and again after the diode stage.
    std::array<TK::FirstOrderSection, 2> beforeDiode{}, afterDiode{};
    TK::FirstOrderSection afterStage4{};
    std::array<OversampledRestCurve, 4> stages;
    TK::TablePortCircuit<1> diode;
    TK::SpringReverbStage spring;
    TK::StateSpaceFilter4d toneNetwork;
    TK::BiquadSection mid{};
    std::array<TK::BiquadSection, RadleyWarheadNetworks::eqBands> eq{};
    TK::FirstOrderSection eqHighpass{}, eqLowpass{};
};

} // namespace QN::ZRB::FX::VN3
