#pragma once

#include "dsp/blocks/filters/NodalNetwork.h"

namespace QN::ZRB::FX::VN3::MarlowGuvnor
{

// The pedal's clipping, tone and volume network as a continuous system, from
// the pot values the knob laws give (bass, middle, treble, volume, each 0..1):
// its input is the gain stage's output, its port the antiparallel diode pair
// at the clipping node, and its seventh state the output.
//
// The circuit: a series resistor into the clipping node (diodes, a capacitor
// and a resistor to ground); a buffer; a three-knob passive stack whose treble
// pot wiper is its output (bass pot in series with its fixed middle leg); a
// buffer; a bridged-T band filter whose leg to ground is the middle pot; the
// volume pot, its wiper loaded by a capacitor.
TK::PortSystem<7> marlowGuvnorNetwork(float bass, float middle, float treble, float volume);

} // namespace QN::ZRB::FX::VN3::MarlowGuvnor
