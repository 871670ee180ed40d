#pragma once

#include "dsp/amps/high-gain/radley/RadleyRG100Stages.h"
#include "dsp/blocks/filters/ContinuousSystem.h"

#include <array>

namespace QN::ZRB::FX::VN3::RadleyRG100Networks
{

// The input network at the input's resistance (1 GOhm high, 68 kOhm the other): numerator and
// denominator coefficients from the constant term up. The circuit is of third order, but its pole at
// -1 / 10.25 ms meets a zero and cancels: what is left is of second order.
struct InputNetwork
{
    std::array<double, 3> num, den;
};
InputNetwork inputNetwork(int input);

// The passive stack driven at its input and read at the treble wiper: the active channel's volume pot
// (its bright capacitor in circuit on channel 1), the treble, bass and middle pots.
ContinuousSystem<4> toneStack(int channel, double bass, double middle, double treble, double volume);

// The transistor stages' networks at the active channel's Gain.
FetCircuit stage1(int channel, double gain);
FetCircuit stage2(int channel, double gain);

} // namespace QN::ZRB::FX::VN3::RadleyRG100Networks
