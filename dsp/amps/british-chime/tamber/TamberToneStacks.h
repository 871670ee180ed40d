#pragma once

#include "dsp/amps/framework/MarlowToneStack.h"

#include <limits>

namespace QN::ZRB::FX::VN3::TamberToneStacks
{

// The Tamber heads' passive treble/bass/middle stacks: the parts of the classic stack, capacitors as the
// heads have them, resistors fitted to each head's reference responses.
extern const MarlowToneStackParts tv50;
extern const MarlowToneStackParts gw30;
extern const MarlowToneStackParts crestline;
extern const MarlowToneStackParts gw200;
// The Boomhall's two: chain A's classic stack, and chain B's Shape stack (treble pot the treble pot, bass
// pot the bass pot with its lower leg to ground beside the middle resistor).
extern const MarlowToneStackParts boomhall;
extern const MarlowToneStackParts boomhallShape;

// How a head's stack takes its knobs: the network its pots sit in and the ranges Bass and Middle are held
// to (and kept at).
struct Law
{
    ContinuousSystem<3> (*network)(const MarlowToneStackParts&, double bass, double middle, double treble);
    float bassFloor;
    float middleFloor, middleCeiling;
    // The range treble is held to (and kept at).
    float trebleFloor = -std::numeric_limits<float>::infinity();
    float trebleCeiling = std::numeric_limits<float>::infinity();
};
// The middle pot's wiper takes the middle capacitor; Bass and Middle held to [0.01, 1].
extern const Law classic;
// The middle pot a variable resistor to ground (the GW200); Bass held to [0.001, 1], Middle as it comes.
extern const Law middleRheostat;

// One pot turns both the treble and the bass pots (the treble knob; bass and middle unused), the middle
// capacitor and resistor at the foot of the bass pot, whose lower leg also goes to ground; treble held to
// [0.001, 0.999].
extern const Law gangedShape;

// A stack at its knobs: Bass on the logarithmic pot, Middle and Treble linear.
ContinuousSystem<3> atKnobs(const MarlowToneStackParts& parts, double bass, double middle, double treble,
                            const Law& law = classic);

} // namespace QN::ZRB::FX::VN3::TamberToneStacks
