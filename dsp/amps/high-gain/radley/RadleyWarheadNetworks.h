#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

#include <array>

namespace QN::ZRB::FX::VN3::RadleyWarheadNetworks
{

// The passive tone network: 100 pF, two 33 nF and 2.2 nF around the treble pot (position t) and the bass
// pot (position b in (0, 1), split into b and 1 - b), read inverted at the 100 pF node.
ContinuousSystem<4> toneNetwork(double t, double b);

// An analog second-order section (num0 + num1 s + num2 s^2)/(den0 + den1 s + den2 s^2).
struct AnalogBiquad
{
    std::array<float, 3> num, den;
};

// The active mid control at Mid Level and the tapered Frequency: inverting, flat at both ends, with the
// gain num1/den1 at its centre sqrt(den0/den2).
AnalogBiquad midSection(float level, float frequency);
// The Frequency knob's taper: steep over its first half, where the centre moves most.
float midFrequencyOfKnob(float x);

// A graphic equaliser band as the cookbook peak that stands for its resonator at band value d in [0, 1].
struct EqBandDesign
{
    float hz, gainDb, octaves;
};
inline constexpr int eqBands = 9;

EqBandDesign eqBand(int band, float d);
// A band knob's value: the fourth power out of the centre, so the middle of the travel is fine and the
// ends steep; 0.5 stays 0.5 (flat).
float eqBandValueOfKnob(float x);

} // namespace QN::ZRB::FX::VN3::RadleyWarheadNetworks
