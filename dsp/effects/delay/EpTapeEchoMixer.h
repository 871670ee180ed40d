#pragma once

#include "dsp/blocks/filters/TwoPortStateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The tape echo's mixing and feedback electronics as a continuous circuit of seven capacitors, written
// into `circuit` (its continuous matrices; the owner discretises them). Inputs: 0 the processed guitar
// signal, 1 the playback signal. Outputs: 0 the unit's output, 1 the signal sent to the record head.
//
// The guitar signal passes a coupling capacitor and an inverting amplifier, then a resistor into the
// output mixing node and another into the record mixing node. The playback signal passes a coupling
// capacitor onto two pots: the echo volume pot, whose wiper feeds the output mixing node, and the
// sustain pot, whose wiper feeds the record mixing node through a capacitor. A trim pot loads the record
// mixing node; both mixing nodes roll off the top end with a capacitor to ground and leave through a
// coupling capacitor into a load.
//
// volumeTaper is the share of the echo volume pot above its wiper (0 full echo, 1 none), sustain the
// share of the sustain pot below its wiper, trim the trim pot's setting.
void buildEpTapeEchoMixer(TK::TwoPortStateSpaceFilter<7>& circuit, double volumeTaper, double sustain,
                          double trim);

// The discretised circuit over n samples: the processed guitar signal and the playback signal in (the
// playback of sample k is played[k - 1], that of sample 0 firstPlayback), the output and the record
// signals out; its state advances. The seven states and the two outputs are nine rows, two to a SIMD
// vector, and each sample sums its terms as a balanced tree: step's numbers to double rounding.
void runEpTapeEchoMixer(TK::TwoPortStateSpaceFilter<7>& circuit, const float* guitar, float firstPlayback,
                        const float* played, float* output, float* record, int n);

} // namespace QN::ZRB::FX::VN3
