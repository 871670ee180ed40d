#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The networks of the two-channel head whose channels meet in one volume network.

// The volume network: both gain pots in one five-state network with the Normal channel at input 0 and the
// Bright channel at input 1, read at its last state. gainBright is clamped to [0.01, 0.999] before it is
// cubed, so that the network never divides by 0; gainNormal is cubed as it is.
void writeRedPigVolumeNetwork(TK::StateSpaceFilter5dTwoInput& network, float gainBright, float gainNormal);

// The passive treble/bass/middle stack at bass b (the pot fraction, already clamped and cubed), mid m and
// treble t.
ContinuousSystem<4> redPigToneStack(double b, double m, double t);

// The presence network between the power stage's input coupling and its splitter, at presence a in
// [0.001, 1].
ContinuousSystem<7> redPigPresenceNetwork(double a);

} // namespace QN::ZRB::FX::VN3
