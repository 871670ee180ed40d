#pragma once

#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/high-gain/corwin/CorwinChannelKnobs.h"
#include "dsp/amps/high-gain/corwin/CorwinCurveStep.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// What the two four-stage channels share: the four stage curves, the last three with their 4x
// half-band states, one set for whichever channel plays.
struct CorwinFourStageCurves
{
    TK::TransferCurveTable first;
    OversampledStageCurve second, third, fourth;
};

// One of the head's two four-stage channels: a gain network around the first stage, four stage curves
// between coupling and voicing filters, a three-way drive-mode filter and the ten-state tone network.
// Both channels are this circuit with their own knobs and filter states.
class CorwinFourStageChannel : public CorwinChannelKnobs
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

    // In place; the last three curves run at 4x when `oversampled`.
    void process(CorwinFourStageCurves& curves, float* samples, int n, bool oversampled);

    const TK::StateSpaceFilter10d& toneNetwork() const { return toneStack; }
    const TK::BiquadSectionD& gainSectionA() const { return gainA; }
    const TK::BiquadSectionD& gainSectionB() const { return gainB; }

private:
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
