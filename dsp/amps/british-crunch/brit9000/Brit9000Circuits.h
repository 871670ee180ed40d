#pragma once

#include "dsp/amps/british-crunch/brit9000/FoldedPortCircuit.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The two circuits the 9000's preamp solves per sample. The first: the signal through a coupling cap
// into the Preamp pot, its wiper through a stopper to a triode's grid with its grid-cathode capacitance; the cathode's 1485 ohm with its
// bypass cap; the plate's 220 kohm from the 280 V supply, and from the plate through the Gain pot's
// upper leg (1 Mohm x gain + 22 kohm) a coupling cap into two shelving cells. Inputs: the signal and the
// supply; the triode's grid and plate currents; the port its grid-cathode voltage; the output the plate
// voltage. The second: the plate voltage through a coupling cap and the Gain pot's lower leg, bridged by
// a bright cap, into a pair of clipping diode strings with their cap, a shelving cell to ground and a
// leak; the output the diodes' voltage.
using Brit9000TriodeCircuit = FoldedPortCircuit<6, 2>;
using Brit9000ClipCircuit = FoldedPortCircuit<4, 1>;

inline constexpr double brit9000Supply = 280.0;
// The plate's voltage at the stated rest: the first circuit gives its plate voltage from it and the second
// takes its input so, which keeps a small signal's precision in single precision.
double brit9000PlateReference();
// The held inputs of each circuit: the first's supply; the second has none.
inline constexpr std::array<double, 2> brit9000TriodeHeld{brit9000Supply, 0.0}, brit9000ClipHeld{0.0, 0.0};

// The continuous circuits at the Preamp knob (linear) and g = gain^3.3219281.
void writeBrit9000TriodeCircuit(Brit9000TriodeCircuit::Model& model, double preamp, double g);
void writeBrit9000ClipCircuit(Brit9000ClipCircuit::Model& model, double g);

// The first circuit's plate read-out w = r (x3 + x4 + x5) + m 280 + q Ip over the common denominator f
// (the plate's node equation).
struct Brit9000Readout
{
    double r, m, q, f;
};
Brit9000Readout brit9000Readout(double g);

// Both circuits at rest with no signal at the Preamp knob: the first's states, currents and grid-cathode
// voltage from its DC node equations and the triode's table as stored, the second's coupling cap at the
// plate's rest voltage.
struct Brit9000RestPoint
{
    std::array<double, 6> triodeState;
    double gridCurrent, plateCurrent, gridCathode, plateVoltage;
};
Brit9000RestPoint brit9000RestPoint(const TK::BreakpointTable2& triode, double preamp);

// Loads the rest point into the circuits' models (the same whatever precision a circuit steps in); the
// second's input measured from the plate reference.
void loadBrit9000Rest(const Brit9000RestPoint& rest, Brit9000TriodeCircuit::Model& triode,
                      Brit9000ClipCircuit::Model& clip);

} // namespace QN::ZRB::FX::VN3
