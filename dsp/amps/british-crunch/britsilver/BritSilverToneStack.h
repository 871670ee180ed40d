#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The treble/middle/bass stack of the lead heads with the master volume behind it, as one eight-capacitor
// network from the driving stage to the power amp. The input charges the feed capacitor through the
// source resistance; two capacitors in series carry the feed to the 220 k treble pot's top, the bass
// pot's far leg and its capacitor across the first of them, the bass pot's near leg from their junction
// to the treble pot's bottom, which a capacitor holds to ground; a three-capacitor middle network with
// the middle control ties the feed, the junction and both ends of the treble pot together. The treble
// wiper feeds the 1 M master pot, its wiper loaded by 1.5 M: the output. Inputs are pot positions after
// each model's taper, 0 to 1 (bass below 1).
ContinuousSystem<8> britSilverToneStack(double bass, double middle, double treble, double master);

} // namespace QN::ZRB::FX::VN3
