#pragma once

#include "dsp/amps/framework/FlexiPowerAmpMember.h"
#include "dsp/amps/framework/StoredCurve.h"

namespace QN::ZRB::FX::VN3::HiAmpStages
{

// The three inverting triode curves in volts over [-8, 12], 0 at 0, flat beyond their range, each with
// its gain at rest (the curve's slope at 0).
struct StageCurve
{
    StoredCurve curve;
    size_t restAnchor;
    double restSlope;
};
extern const StageCurve first, second, third;

// The push-pull stage on its four-state supply (two reservoir nodes around the choke and the screen
// node), always run as the circuit, followed by the 10 Hz DC blocker and the output level.
extern const FlexiPowerAmpMember powerStage;

} // namespace QN::ZRB::FX::VN3::HiAmpStages
