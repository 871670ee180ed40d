#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The presence control of the lead heads: an eight-state linear model of the power amp's negative
// feedback loop, placed between the tone stack and the power stage. Two gain stages with their coupling
// networks and the output transformer sit inside the loop; the return divider's lower leg is shunted
// by the presence pot and its capacitor, so turning presence up takes treble out of the feedback and
// lifts it at the output. DC is blocked.
class BritSilverPresenceNetwork
{
public:
    // The continuous network at the Presence knob's engine value, clamped to 0 to 1; the pot itself
    // turns between 2 % and 98 % of its travel.
    static ContinuousSystem<8> continuous(double presence);

    // Writes the network at `presence` into a ready filter and discretises it at fs by the bilinear
    // rule; the filter's state is kept.
    static void design(TK::StateSpaceFilter8d& filter, double presence, float fs);
};

} // namespace QN::ZRB::FX::VN3
