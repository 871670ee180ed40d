#pragma once

#include "dsp/amps/framework/ThreeKnobToneStack.h"

namespace QN::ZRB::FX::VN3
{

// The Velmira preamp's closed-form networks, each four capacitor voltages with the output the last state
// (the gain networks) or a mix of the states (the tone stack).
// The first gain control at its engine value (0..1, used unchecked; at 0 the output is cut off).
ContinuousSystem<4> calderVelmiraGain1Network(double gain1);
// The second gain control at its engine value (0..1).
ContinuousSystem<4> calderVelmiraGain2Network(double gain2);
// The tone stack: Bass and Middle (limited to [0.01, 1] by the caller) inside the network, Treble only
// in the output mix.
ContinuousSystem<4> calderVelmiraToneStack(double bass, double middle, double treble);

// The Volume section H(s) = 2.5e11 v / (q0 + q1 s): numerator p0 and denominator q0, q1 at the Volume v.
struct FirstOrderPrototype
{
    double p0, p1, q0, q1;
};
FirstOrderPrototype calderVelmiraVolumeSection(double volume);

} // namespace QN::ZRB::FX::VN3
