#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

#include <array>

namespace QN::ZRB::TK
{
struct BreakpointTable;
}

namespace QN::ZRB::FX::VN3
{

// The networks of the four-channel valve preamp.

// The clipping element of the clipping path: its current against its voltage, 2701 points uniform over
// [-2.7, 2.7] V with the end slopes continuing it, an odd curve. The element is a junction with a series
// resistance whose law is fitted to its printed currents.
void fillClippingCurve(TK::BreakpointTable& table);
// The element's current at voltage v, by that law.
double clippingCurrent(double v);

// A step -6..6 as the position of the stepped 100 kOhm ladder's wiper, 0 to 1.
double ladderPosition(int step);

// The four-band active equaliser (bass, middle, treble, presence steps) between two coupling caps: ten
// states, flat with every step at 0, the mirror image for opposite steps.
ContinuousSystem<10> britValvePreToneNetwork(const std::array<int, 4>& steps);

} // namespace QN::ZRB::FX::VN3
