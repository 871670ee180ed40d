#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/MultiOutputStateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The lead tone stack (the III's only stack): a 150 kohm slope resistor, 250 pF treble capacitor with
// the 750 pF Treble Shift capacitor across it through the switch resistance s, the 250 kohm treble pot
// read at its unloaded wiper, 100 nF and 47 nF to the Bass (250 kohm b) and Middle (10 kohm m) pots. The
// closed form of its matrices, at the tapered positions t, b (held to [0.001, 0.999]) and m; states
// v(in) - v(T), v(N) - v(B), v(N) - v(M) and the shift capacitor's voltage.
ContinuousSystem<4> lorvikLeadToneStack(double t, double b, double m, bool trebleShift);

// The positions of the rhythm network's controls (tapered as the head reads them) and its switches.
struct LorvikRhythmControls
{
    double treble1, treble2, bass, middle, gain1, gain2;
    bool bright, trebleShift;
    int channel;
};

// The IV's rhythm tone network, one input and two outputs: v(G) for Rhythm 1 and Gain 2 times the Treble 2
// wiper's voltage for Rhythm 2, from the nodal solution of the network at its element values; states
// v(in) - v(T), v(N) - v(B), v(N) - v(M), v(W) - v(X). The continuous blocks are written into the filter,
// which is not discretised here.
void writeLorvikRhythmNetwork(TK::MultiOutputStateSpaceFilter<4, 1, 2>& network, const LorvikRhythmControls& c);

} // namespace QN::ZRB::FX::VN3
