#pragma once

#include "dsp/amps/framework/ThreeKnobToneStack.h"

namespace QN::ZRB::FX::VN3
{

// The resistance fractions of the tone circuit's pots (0..1) and its bright switch.
struct Calder65OrielTonePots
{
    double volume, treble, bass, middle;
    bool bright;
};

// The pot fractions of knob positions (engine values 0..1, limited to [0.01, 0.99]): Volume and Treble
// 30 % of the resistance at mid rotation, Bass 15 %, Middle 10 %.
Calder65OrielTonePots calder65OrielTonePots(float volume, float treble, float bass, float middle,
                                            bool bright);

// The circuit from the first triode's plate to the second triode's grid-cathode voltage: the treble,
// bass and middle network with the slope resistor, the treble pot's wiper on the volume pot with its
// bright capacitor, and the second stage's input (grid-plate capacitance under the stage's gain, the
// bypassed cathode, the plate's coupling capacitor into its load). Seven capacitor voltages are the
// states; the output has a zero at DC.
ContinuousSystem<7> calder65OrielToneCircuit(const Calder65OrielTonePots& pots);

} // namespace QN::ZRB::FX::VN3
