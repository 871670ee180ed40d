#pragma once

#include "dsp/amps/framework/ThreeKnobToneStack.h"

namespace QN::ZRB::FX::VN3
{

// The tone networks of the two-channel amp as continuous systems of the knobs (engine values 0..1).
// Each is the bass/treble stack of its stage with the stage's gain folded into its read-out: the
// treble pot fraction above the wiper is 1 - treble, the bass fraction 1 - bass held in
// [0.001, 0.999]. Channel 1 has one before its first stage (fed through a coupling capacitor, the
// stage's gain inverting) and one after it; channel 2 one after its first stage.
namespace SilverTwelveToneNetworks
{
ContinuousSystem<5> beforeFirstStage(float bass, float treble);
ContinuousSystem<5> afterFirstStage(float bass, float treble);
ContinuousSystem<4> secondChannel(float bass, float treble);
} // namespace SilverTwelveToneNetworks

} // namespace QN::ZRB::FX::VN3
