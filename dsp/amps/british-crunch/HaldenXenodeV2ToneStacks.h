#pragma once

#include "dsp/amps/framework/ThreeKnobToneStack.h"

namespace QN::ZRB::FX::VN3
{

// The clean channel's 3-state bass/mid/treble network at pot fractions b, m, t
// after the taper (b is clamped to [0.001, 1] here). Entries are evaluated in
// single precision.
ContinuousSystem<3> haldenXenodeV2CleanToneStack(float b, float m, float t);

// The 4-state network of the two high-gain channels (m at most 0.999).
ContinuousSystem<4> haldenXenodeV2LeadToneStack(float b, float m, float t);

} // namespace QN::ZRB::FX::VN3
