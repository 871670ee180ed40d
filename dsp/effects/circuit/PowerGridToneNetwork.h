#pragma once

#include "dsp/blocks/filters/NodalNetwork.h"

namespace QN::ZRB::FX::VN3
{

// The overdrive's active three-band tone network as a continuous system, from
// the tone pot values (bass, mid, treble, each 0..1): its input is the coupling
// band-pass output, its port the amplifier's output (the amplifier's input
// difference its port voltage), and the amplifier's output is the network's.
//
// The circuit: the input reaches the amplifier's plus input through a resistor,
// its output the minus input through a resistor shunted by a capacitor; each
// band is a pot between the two inputs whose wiper drives a series resonant
// branch to ground (a capacitor into a buffered simulated inductor), so that a
// wiper towards the minus input raises its band and towards the plus input
// cuts it, and centred pots leave the response flat.
TK::PortSystem<7> powerGridToneNetwork(float bass, float mid, float treble);

} // namespace QN::ZRB::FX::VN3
