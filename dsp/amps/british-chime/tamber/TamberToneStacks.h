#pragma once

#include "dsp/amps/framework/MarlowToneStack.h"

namespace QN::ZRB::FX::VN3::TamberToneStacks
{

// The Tamber heads' passive treble/bass/middle stacks: the parts of the classic stack, capacitors as the
// heads have them, resistors fitted to each head's reference responses.
extern const MarlowToneStackParts tv50;

} // namespace QN::ZRB::FX::VN3::TamberToneStacks
