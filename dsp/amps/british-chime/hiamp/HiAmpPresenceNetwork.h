#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The head's presence network between the third stage and the power amp at the knob value p: about
// +41.5 dB in the middle band, DC blocked, the highs rolled off at 0 and lifted about 6 dB at 1. Four
// states in series: the two band edges, the presence shelf and the top roll-off.
ContinuousSystem<4> hiAmpPresenceNetwork(double p);

} // namespace QN::ZRB::FX::VN3
