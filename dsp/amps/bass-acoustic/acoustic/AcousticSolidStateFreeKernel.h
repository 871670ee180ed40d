#pragma once

#include "dsp/amps/bass-acoustic/acoustic/AcousticChorus.h"
#include "dsp/amps/bass-acoustic/acoustic/AcousticControls.h"
#include "dsp/amps/bass-acoustic/acoustic/CombReverb.h"
#include "dsp/amps/framework/AcousticEffectUnits.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/TempoDelay.h"

#include <array>
#include <memory>

namespace QN::ZRB::FX::VN3
{

// The solid-state amp for acoustic guitar with one effect slot: input gain clipped hard at ±1, bass,
// mid, treble and presence, the volume, the slot in place (0 chorus, 1 comb reverb, 2 flanger, 3 delay,
// none following the tempo), a four-band equaliser of ±6 dB and its output gain of ±15 dB. The output
// gain starts at 0 (silence) until its knob is applied.
class AcousticSolidStateFreeKernel : public AmpKernelFrame<AcousticSolidStateFreeKernel>, public AcousticControls
{
public:
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::none, .halves = AmpHalves::whole};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // The flanger of the slot, with the other acoustic units, from the rig; without it that type plays
    // the signal as it is.
    struct Numbers
    {
        MakeAcousticEffectUnits makeUnits = nullptr;
    };

    AcousticSolidStateFreeKernel() : AcousticSolidStateFreeKernel(Numbers{}) {}
    explicit AcousticSolidStateFreeKernel(const Numbers& numbers);

    void setGain(float x) { gain = solidStateGain(x); }
    void setVolume(float x) { volume = solidStateVolume(x); }
    // On only at exactly 1.
    void setFxEnabled(float x) { fxEnabled = x == 1.0f; }
    void setFxType(float x);
    void setFxLevel(float x);
    void setFxTime(float x);
    // Band values -1..1: ±6 dB at 100 Hz (Q 0.25), 600 Hz, 2 kHz and 6.4 kHz (Q 0.5).
    void setEq1(float x) { setEqBand(0, x); }
    void setEq2(float x) { setEqBand(1, x); }
    void setEq3(float x) { setEqBand(2, x); }
    void setEq4(float x) { setEqBand(3, x); }
    // -1..1: ±15 dB.
    void setEqGain(float x);

    float equaliserGain() const { return eqGain; }
    int effectType() const { return fxType; }
    const CombReverb& reverbUnit() const { return reverb; }
    const AcousticChorus& chorusUnit() const { return chorus; }
    const TK::TempoDelay& delayUnit() const { return delay; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n);
    void clearState();
    void processWhole(const float* in, float* out, int n);

    void setEqBand(int band, float x);
    void designEqualiser();
    void updateFx();
    void runEffect(float* samples, int n);

    bool fxEnabled = false;
    int fxType = 0;
    float fxLevel = 0.5f;
    float fxTime = 0.5f;
    std::array<float, 4> eq{};
    float eqGain = 0.0f;
    std::array<TK::BiquadSection, 4> eqBands{};
    AcousticChorus chorus;
    CombReverb reverb;
    std::unique_ptr<AcousticEffectUnits> units;
    TK::TempoDelay delay;
};

} // namespace QN::ZRB::FX::VN3
