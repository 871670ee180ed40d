#pragma once

#include "dsp/amps/framework/MarlowToneStack.h"

namespace QN::ZRB::FX::VN3::TamberToneStacks
{

// The Tamber heads' passive treble/bass/middle stacks: the parts of the classic stack, capacitors as the
// heads have them, resistors fitted to each head's reference responses.
extern const MarlowToneStackParts tv50;
extern const MarlowToneStackParts gw30;
extern const MarlowToneStackParts crestline;
extern const MarlowToneStackParts gw200;

// How a head's stack takes its knobs: the network its pots sit in and the ranges Bass and Middle are held
// to (and kept at).
struct Law
{
    ContinuousSystem<3> (*network)(const MarlowToneStackParts&, double bass, double middle, double treble);
    float bassFloor;
    float middleFloor, middleCeiling;
};
// The middle pot's wiper takes the middle capacitor; Bass and Middle held to [0.01, 1].
extern const Law classic;
// The middle pot a variable resistor to ground (the GW200); Bass held to [0.001, 1], Middle as it comes.
extern const Law middleRheostat;

// A stack at its knobs: Bass on the logarithmic pot, Middle and Treble linear.
ContinuousSystem<3> atKnobs(const MarlowToneStackParts& parts, double bass, double middle, double treble,
                            const Law& law = classic);

} // namespace QN::ZRB::FX::VN3::TamberToneStacks
