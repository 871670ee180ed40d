#pragma once

#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/high-gain/corwin/CorwinKnobValue.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// What the two four-stage channels share: the four stage curves and the oversampled positions of the
// last three (their half-band states), one set for whichever channel plays.
struct CorwinFourStageCurves
{
    TK::TransferCurveTable first, second, third, fourth;
    std::array<OversampledBlock, 3> steps;
};

// One of the head's two four-stage channels: a gain network around the first stage, four stage curves
// between coupling and voicing filters, a three-way drive-mode filter and the ten-state tone network.
// Both channels are this circuit with their own knobs and filter states.
class CorwinFourStageChannel
{
public:
    CorwinFourStageChannel();

    void allocate() { toneStack.allocate(); }
    void release() { toneStack.release(); }

    // The fixed filters, the Gain network and the tone network at fs.
    void design(float fs);
    void designGainNetwork(float fs);
    void designToneStack(float fs);
    // Every section's state but the tone network's.
    void clearState();
    void clearToneNetwork() { toneStack.resetState(); }

    // In place; code 2 runs the last three curves at 4x through `work` (4n samples).
    void process(CorwinFourStageCurves& curves, float* samples, float* work, int n, int code);

    // Knob setters: true when the value changed (the caller then designs again).
    bool setGain(float x) { return storeChangedKnob(gain, x); }
    bool setBass(float x) { return storeChangedKnob(bass, x); }
    bool setMid(float x) { return storeChangedKnob(mid, x); }
    bool setTreble(float x) { return storeChangedKnob(treble, x); }
    bool setPresence(float x) { return storeChangedKnob(presence, x); }
    bool setVolume(float x) { return storeChangedKnob(volume, x); }
    bool setEqx(bool on) { return storeChangedKnob(eqx, on); }
    void setDriveMode(int mode) { driveMode = mode; }

    float bassValue() const { return bass; }
    float midValue() const { return mid; }
    const TK::StateSpaceFilter10d& toneNetwork() const { return toneStack; }
    const TK::BiquadSectionD& gainSectionA() const { return gainA; }
    const TK::BiquadSectionD& gainSectionB() const { return gainB; }

private:
    float gain = 0.5f, bass = 0.5f, mid = 0.5f, treble = 0.5f, presence = 0.5f, volume = 0.5f;
    bool eqx = false;
    int driveMode = 1;
    TK::BiquadSectionD gainA{}, gainB{};
    TK::BiquadSection coupling1{};
    TK::ThirdOrderSection mode0{}, mode1{};
    TK::FourthOrderSection mode2{};
    TK::BiquadSection coupling2{};
    TK::ThirdOrderSection interstage{};
    TK::BiquadSection coupling3{};
    TK::StateSpaceFilter10d toneStack;
};

} // namespace QN::ZRB::FX::VN3
