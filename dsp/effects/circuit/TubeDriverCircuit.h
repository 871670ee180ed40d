#pragma once

#include "dsp/blocks/filters/CircuitModel.h"

namespace QN::ZRB::FX::VN3
{

// The pedal's two-triode circuit: inputs (negative rail, signal, positive rail, unused), currents and
// port voltages (grid A, plate A, grid B, plate B; voltages against the shared cathode).
using TubeDriverModel = TK::CircuitModel<9, 4, 4, 4>;

// Writes the circuit's continuous system from the pot values eqHi, eqLow and level (0..1, after their
// laws). Triode A's grid takes the signal through a resistor and a capacitor and leaks to the negative
// rail; each plate has its load to the positive rail and a capacitor back to its grid; plate A couples to
// grid B; the two cathodes share a resistor with its bypass capacitor. Plate B feeds the tone network:
// EQ Low sets the shunt that cuts the bass below a shelf, EQ Hi blends a low-passed and a high-passed
// path, and the output is the Level pot's wiper.
void writeTubeDriverCircuit(TubeDriverModel& model, double eqHi, double eqLow, double level);

// The circuit at rest (the same for every knob setting): states, the previous inputs and the currents.
void loadTubeDriverRest(TubeDriverModel& model);

} // namespace QN::ZRB::FX::VN3
