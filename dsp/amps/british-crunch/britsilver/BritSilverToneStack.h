#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The treble/middle/bass stack of the lead heads with the master volume behind it, as one eight-capacitor
// network from the driving stage to the power amp. The input charges the feed capacitor through the
// source resistance; two capacitors in series carry the feed to the 220 k treble pot's top, a resistor
// bridging the first; the bass pot's far leg and its capacitor sit across the first as well, its wiper at
// their junction, its near leg returning to ground and to the treble pot's bottom, which a capacitor holds
// to ground. The middle control runs from the junction to a capacitor hung from the treble pot's bottom;
// a second capacitor hangs from that one, a third from the treble pot's top, and resistors tie the three
// to the middle wiper and to both ends of the treble pot. The treble wiper feeds the 1 M master pot, its
// wiper loaded by 1.5 M: the output. Inputs are pot positions after each model's taper, 0 to 1 (bass
// below 1).
ContinuousSystem<8> britSilverToneStack(double bass, double middle, double treble, double master);

} // namespace QN::ZRB::FX::VN3
