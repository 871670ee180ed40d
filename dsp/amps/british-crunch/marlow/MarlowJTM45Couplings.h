#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The four-state networks from a channel's first stage to the third stage's grid of the two-channel
// '45. Both volume pots take part in each (the channels meet at one mixing point); the pot positions
// (engine values) take the log taper inside. The output is the fourth state.
ContinuousSystem<4> jtm45HighTrebleCoupling(double highTreble, double normal);
ContinuousSystem<4> jtm45NormalCoupling(double normal, double highTreble);

} // namespace QN::ZRB::FX::VN3
