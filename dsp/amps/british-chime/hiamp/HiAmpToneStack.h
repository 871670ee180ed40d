#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The head's passive bass/middle/treble stack from its component values, at the bass position b (the
// tapered pot), the middle position m and the treble position t. Its six states are the voltages of the
// 47 nF bass and middle capacitors, the 1 nF treble and bright capacitors, the 220 pF and the 90 pF
// capacitors; the output is the last. It blocks DC.
ContinuousSystem<6> hiAmpToneStack(double b, double m, double t);

} // namespace QN::ZRB::FX::VN3
