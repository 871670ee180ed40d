#pragma once

#include "dsp/amps/bass-acoustic/OversampledHardClip.h"
#include "dsp/amps/bass-acoustic/acoustic360/Acoustic360Fuzz.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The solid-state bass head with a built-in fuzz: input gain and 5 Hz high-pass, the fuzz when on, the
// Volume/Bright network, two transistor stages, the Bass/Treble network, the five-position Range
// network with its Effect amount, a third stage, the high-passes and a fixed subsonic filter. The power
// half is a hard clip at -2 dB full scale and a 5 Hz high-pass. The three networks are 4-state circuits in double precision;
// the stage curves (and the fuzz's) run 4x with preamp oversampling on, the clip with power-amp
// oversampling on.
class Acoustic360Kernel : public AmpKernelFrame<Acoustic360Kernel>
{
public:
    static constexpr AmpContract contract{.workBlocks = 4, .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    static const StoredCurve stage1Curve, stage2Curve, stage3Curve;
    // The Range capacitance in farads at each position.
    static constexpr std::array<double, 5> rangeCapacitance{1000.0, 2.2e-6, 4.7e-7, 1e-7, 2.7e-8};

    Acoustic360Kernel();

    void setVolume(float x);
    void setTreble(float x);
    void setBass(float x);
    // x from 1 to 5, truncated to the position.
    void setRange(float x);
    void setEffect(float x);
    void setBright(float on);
    void setFuzz(float on) { fuzzOn = on != 0.0f; }
    void setFuzzGain(float x) { fuzz.setGain(x); }
    void setFuzzAttack(float x) { fuzz.setAttack(x); }

    // The networks' continuous systems at the stored knobs.
    ContinuousSystem<4> volumeSystem() const;
    ContinuousSystem<4> toneSystem() const;
    ContinuousSystem<4> rangeSystem() const;
    int rangePosition() const { return range; }
    // The Effect knob's taper.
    static double effectTaper(double effect);
    const std::array<OversampledStageCurve, 3>& stages() const { return stageCurves; }
    const Acoustic360Fuzz& fuzzSection() const { return fuzz; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp() {} // the clip has no filters
    void allocateStages(int n) { fuzz.setMaxBlockSize(n); }
    void clearPreampOversampling();
    void clearPowerAmpOversampling() { clip.clear(); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    void designVolumeNetwork();
    void designToneStack();
    void designRangeNetwork();

    float volume = 0.59375f, treble = 0.5007813f, bass = 5.015625f, effect = 0.5f;
    int range = 0;
    bool bright = false, fuzzOn = false;
    Acoustic360Fuzz fuzz;
    TK::FirstOrderSection inputHighpass{}, toneHighpass{}, rangeHighpass{}, outputHighpass{};
    TK::BiquadSectionD subsonicFilter{};
    TK::StateSpaceFilter4d volumeNetwork, toneStack, rangeNetwork;
    std::array<OversampledStageCurve, 3> stageCurves;
    OversampledHardClip clip;
};

} // namespace QN::ZRB::FX::VN3
