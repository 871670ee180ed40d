#pragma once

#include "dsp/amps/framework/MarlowToneStack.h"

namespace QN::ZRB::FX::VN3::TamberToneStacks
{

// The Tamber heads' passive treble/bass/middle stacks: the parts of the classic stack, capacitors as the
// heads have them, resistors fitted to each head's reference responses.
extern const MarlowToneStackParts tv50;
extern const MarlowToneStackParts gw30;
extern const MarlowToneStackParts crestline;

// A stack at its knobs: Bass on the logarithmic pot, Middle and Treble linear.
ContinuousSystem<3> atKnobs(const MarlowToneStackParts& parts, double bass, double middle, double treble);

} // namespace QN::ZRB::FX::VN3::TamberToneStacks
