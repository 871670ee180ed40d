#pragma once

#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/high-gain/corwin/CorwinChannelKnobs.h"
#include "dsp/amps/high-gain/corwin/CorwinCurveStep.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>
#include <span>

namespace QN::ZRB::FX::VN3
{

// The head's two-stage channel: +24 dB into the first stage curve, a drive-mode network whose gain and
// poles follow the Gain knob through stored tables, a fixed shelf, its own stage curve and the
// eight-state tone network.
class CorwinTwoStageChannel : public CorwinChannelKnobs
{
public:
    CorwinTwoStageChannel();

    // The gain tables and the tone network's storage.
    void allocate();
    void release();

    void design(float fs);
    void designGainNetwork(float fs);
    void designToneStack(float fs);
    void clearState();
    void clearToneNetwork() { toneStack.resetState(); }

    // In place, after the input gain; the second curve runs at 4x when `oversampled`.
    void process(const TK::TransferCurveTable& firstStage, float* samples, int n, bool oversampled);

    const TK::StateSpaceFilter8d& toneNetwork() const { return toneStack; }
    const TK::TransferCurveTable& stageCurve() const { return curve.table; }
    void clearOversampling() { curve.clear(); }
    // The drive-mode network of mode 0, 1 or 2 as the tables give it at the Gain: the first-order
    // section's gain, then the poles in rad/s (two in modes 1 and 2).
    std::array<float, 5> modeValues(int mode) const;

private:
    std::span<const TK::TransferCurveTable> modeTables(int mode) const;
    std::span<TK::TransferCurveTable> modeTables(int mode);

    // The gain tables of modes 0, 1 and 2 in turn, each mode's gain before its poles.
    std::array<TK::TransferCurveTable, 11> tables;
    TK::FirstOrderSection mode0First{}, mode1First{}, mode2First{}, shelf{};
    TK::BiquadSection mode0Biquad1{}, mode0Biquad2{}, mode1Biquad{}, mode2Biquad{};
    OversampledStageCurve curve;
    TK::StateSpaceFilter8d toneStack;
};

} // namespace QN::ZRB::FX::VN3
