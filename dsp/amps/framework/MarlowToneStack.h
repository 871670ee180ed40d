#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The parts of the classic passive treble/bass/middle stack: the driving stage's source resistance, the
// slope resistor, the three pots, the treble, bass and middle capacitors and the next grid's load.
struct MarlowToneStackParts
{
    double source, slope, treblePot, bassPot, midPot;
    double trebleCap, bassCap, midCap;
    double load;
};

namespace MarlowToneStacks
{
extern const MarlowToneStackParts jtm45;
extern const MarlowToneStackParts afd;
extern const MarlowToneStackParts brit8000;
} // namespace MarlowToneStacks

// The stack's continuous system at bass b (after its taper), middle m and treble t, pot fractions in
// [0, 1]: the treble wiper is the output, the bass pot a variable resistor into the top of the middle pot,
// whose wiper takes the middle capacitor. Each pot leg is 1 ohm more than its share of the track.
ContinuousSystem<3> marlowToneStack(const MarlowToneStackParts& parts, double b, double m, double t);

// The same parts in the stack whose middle pot is a variable resistor to ground at the foot of the bass
// pot, where the middle capacitor also lands.
ContinuousSystem<3> middleRheostatToneStack(const MarlowToneStackParts& parts, double b, double m, double t);

// The stack whose treble and bass pots turn together at t (b and m unused): the bass pot's lower leg goes
// to ground at the middle capacitor's foot, beside a fixed middle resistor (midPot ohms).
ContinuousSystem<3> gangedShapeToneStack(const MarlowToneStackParts& parts, double b, double m, double t);

} // namespace QN::ZRB::FX::VN3
