#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The head's passive networks as continuous systems from the driving plate's voltage (an ideal source)
// to the next grid, their states the capacitor voltages.

// Channel 1's stack at the knob positions (0 to 1) of Treble 1 and Bass 1: the treble pot's wiper through
// 220 kOhm and 47 nF to the next grid, the bass pot a variable resistor into the middle node.
ContinuousSystem<4> haldenKV30ToneStack1(double treble, double bass);

// Channel 2's stack at the knob positions of Treble 2, Bass 2 and Master 2 for Color 0 (TWD) or 1 and 2
// (HI), with the master pot between the treble wiper and the next grid.
ContinuousSystem<5> haldenKV30ToneStack2(int color, double treble, double bass, double master);

// The colour filter of channel 2: the input less the voltage of a 0.68 uF node fed through 1830 Ohm, and
// a 15 uF reservoir behind 10 MOhm (Color 0 and 1) or 3.3 kOhm (Color 2).
ContinuousSystem<2> haldenKV30ColorFilter(int color);

} // namespace QN::ZRB::FX::VN3
