#pragma once

#include "dsp/amps/framework/ThreeKnobToneStack.h"

namespace QN::ZRB::FX::VN3
{

// The small amp's network between its two triode stages, as a continuous system of the pot positions
// (Volume already held in [0, 0.999], Tone in [0.01, 1]; both pots have a 10 % taper): the first
// stage's plate feeds the Volume pot through a coupling capacitor, with a bright capacitor across the
// pot's upper part; the Tone pot and its capacitor bleed the wiper's highs to ground; the wiper
// reaches the second grid through a coupling capacitor, the grid leak and a divider whose upper arm
// is bypassed by a capacitor (a treble lift). Either pot at its low end leaves no direct path.
struct CalderTindleToneComponents
{
    double plate, plateLoad, coupling, volume, bright, tone, toneCap, gridCoupling, gridLeak, divider,
        dividerBypass, load;
    double gain; // the level the second stage's curve reads the grid at
};
ContinuousSystem<5> calderTindleToneNetwork(const CalderTindleToneComponents& k, float volume, float tone);
// The amp's own values.
ContinuousSystem<5> calderTindleToneNetwork(float volume, float tone);

} // namespace QN::ZRB::FX::VN3
