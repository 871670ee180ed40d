#pragma once

#include "dsp/blocks/filters/TwoPortStateSpaceFilter.h"

#include <array>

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

// The discretised circuit run two samples a step: the state two samples on and the outputs of both
// samples are one product of the weights below with the state and the two samples' inputs, so the chain
// from state to state is one product per two samples. The weights are A^2, AB and B for the state, C, D,
// CA and CB for the outputs (and A, B, C, D for a stretch's last odd sample), built from the circuit's
// discrete matrices whenever they change; the state stays the circuit's.
class EpTapeEchoMixer
{
public:
    void build(const TK::TwoPortStateSpaceFilter<7>& circuit);

    // n samples: the processed guitar signal and the playback signal in (the playback of sample k is
    // played[k - 1], that of sample 0 firstPlayback), the output and the record signals out; the circuit's
    // state advances.
    void run(TK::TwoPortStateSpaceFilter<7>& circuit, const float* guitar, float firstPlayback,
             const float* played, float* output, float* record, int n) const;

    using Lanes = double __attribute__((vector_size(32)));
    static constexpr int states = 7, terms = states + 4, vectors = 3;
    // Column j of a step's rows, rows in lanes: the next state, then the outputs of the step's first and
    // second samples. Terms: the state, then guitar and playback of the first sample and of the second.
    using Weights = std::array<std::array<Lanes, vectors>, terms>;

private:
    Weights twoSamples{}, oneSample{};
};

} // namespace QN::ZRB::FX::VN3
