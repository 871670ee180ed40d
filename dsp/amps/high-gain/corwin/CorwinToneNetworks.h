#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The knob positions a channel's tone network is designed at: Bass and Mid as the pot fractions,
// Treble and Volume as the fractions of their two-section pots, Presence already tapered, and the Eqx
// switch that changes two of the capacitors.
struct CorwinToneKnobs
{
    double bass, mid, treble, presence, volume;
    bool eqx;
};

// The tone networks are solved by nodal analysis with their capacitor voltages as the states: a
// treble/bass stack whose Bass pot has a capacitor across each section, a cathode follower (an ideal
// buffer of fitted gain), then the Presence shunt, the Volume pot with its bright capacitor and the
// coupling capacitor into the next grid. Every capacitor is positive: the buffer stands for the
// stage that the negative weight of one state describes.

// The ten-state network of the four-stage channels: Bass, Mid, Treble, Presence and Volume behind the
// fourth stage.
ContinuousSystem<10> corwinFourStageToneNetwork(const CorwinToneKnobs& knobs);

// The eight-state network of the two-stage channel; Mid enters as 1 - Mid.
ContinuousSystem<8> corwinTwoStageToneNetwork(const CorwinToneKnobs& knobs);

// A designed network over samples[0..n) in place, in groups of four float lanes (QuadLaneStateSpace), in
// the AVX2 and FMA clone too, whose fused multiply-adds shorten each sample's sums.
void runInFloatLanes(TK::StateSpaceFilter10d& network, float* samples, int n);
void runInFloatLanes(TK::StateSpaceFilter8d& network, float* samples, int n);

} // namespace QN::ZRB::FX::VN3
