#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The 20-watt head's passive bass/middle/treble stack as a three-state continuous system, at the tapered
// bass b (bass^3.3219281), the middle m and the treble t, each in [0, 1].
ContinuousSystem<3> jca20hToneStack(double b, double m, double t);

} // namespace QN::ZRB::FX::VN3
