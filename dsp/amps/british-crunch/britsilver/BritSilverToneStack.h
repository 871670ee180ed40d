#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The treble/middle/bass stack of the lead heads with the master volume behind it: the classic
// passive stack (slope resistor, treble capacitor, bass and middle capacitors; 220 k treble pot,
// bass and middle pots with their end resistors) driven through the driving stage's source
// resistance, its treble wiper loaded by the 1 M master pot. Inputs are pot positions after each
// model's taper, 0 to 1.
ContinuousSystem<3> britSilverToneStack(double bass, double middle, double treble, double master);

} // namespace QN::ZRB::FX::VN3
