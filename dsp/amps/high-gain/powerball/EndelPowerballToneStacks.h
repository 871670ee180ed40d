#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The pot positions and switches of the Powerball's two passive stacks: the bass pots at their
// (clamped) knob values, the treble and middle pots linear as the knobs deliver them.
struct EndelPowerballStackSettings
{
    float bass, middle, treble;
    bool focused;
    bool bottom1 = false, bottom2 = false; // channel II: the switches loading the output and second divider
};

// The audio taper of the bass pots, and the lowest knob value they take.
constexpr float powerballBassFloor = 0.01f;
double powerballBassFraction(float knob);

// Channel I: three capacitors, driven by an ideal source, read at the treble wiper through the output
// factor. Channel II: five capacitors behind a 40 kOhm source, read at the first output divider.
ContinuousSystem<3> endelPowerballStackI(const EndelPowerballStackSettings& s);
ContinuousSystem<5> endelPowerballStackII(const EndelPowerballStackSettings& s);

} // namespace QN::ZRB::FX::VN3
