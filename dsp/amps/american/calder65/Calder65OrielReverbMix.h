#pragma once

#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The network that joins the dry Vibrato signal (input 0) and the spring reverb's return (input 1)
// under the Reverb knob: states 0 to 2 carry the dry path, 3 and 4 the return, the output is state 5.
// At Reverb 0 the return does not reach the output.
using Calder65OrielReverbMixCircuit = TK::LinearStateSpaceFilter<6, double, 2>;

// Writes the continuous matrices at the Reverb knob's engine value r (0..1).
void writeCalder65OrielReverbMix(Calder65OrielReverbMixCircuit& circuit, double r);

} // namespace QN::ZRB::FX::VN3
