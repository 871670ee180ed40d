#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The passive networks of the 9000 by nodal analysis of their component values, as continuous systems
// from the network's input voltage to its output.

// The bass/middle/treble stack (treble cap 470 pF, bass and middle caps 22 nF) at the knob values: bass
// and middle held at 0.001 and above, the bass pot's taper applied, treble linear.
ContinuousSystem<3> brit9000ToneStack(double bass, double middle, double treble);

// The power amp's ten-state input network of Power Select 1 (variant 1) or of any other position
// (variant 0): the driver and splitter couplings, their stray capacitances and the presence shelf, at
// the presence knob held to [0.001, 1]. Its level at 1 kHz is about unity at mid presence.
ContinuousSystem<10> brit9000PowerInput(int variant, double presence);

} // namespace QN::ZRB::FX::VN3
