#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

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

// The ten-state network of the four-stage channels: Bass, Mid, Treble, Presence and Volume behind the
// fourth stage, its states the capacitor voltages.
ContinuousSystem<10> corwinFourStageToneNetwork(const CorwinToneKnobs& knobs);

// The eight-state network of the two-stage channel; Mid enters as 1 - Mid.
ContinuousSystem<8> corwinTwoStageToneNetwork(const CorwinToneKnobs& knobs);

} // namespace QN::ZRB::FX::VN3
