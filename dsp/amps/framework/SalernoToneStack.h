#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The passive bass/middle/treble stack of the Salerno head (also in the 100-watt Sky Harbor head) as a
// three-state continuous system, at the tapered bass b (bass^3.3219281), the middle m and the treble t as
// the caller holds them: each head clamps its own knobs before the call.
ContinuousSystem<3> salernoToneStack(double b, double m, double t);

} // namespace QN::ZRB::FX::VN3
