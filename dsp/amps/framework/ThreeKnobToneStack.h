#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The passive bass/mid/treble stack shared by several amps: its state-space
// matrices are closed-form in the pot fractions, with constants that carry the
// component values of each amp.
struct ThreeKnobToneStackConstants
{
    double p1, p2, q1, q2, k1, k2, k3;
    double r0, r1, r2, r3, r4;
    double s0, s1, s2, s3, s4, k4;
    double u0, u1, u2, k5, k6, k7;
    double v0, v1, k8, k9, k10;
    double w1, w2, w3, k11, k12;
};

namespace ThreeKnobToneStacks
{
extern const ThreeKnobToneStackConstants marlowJCM800;
extern const ThreeKnobToneStackConstants pelhamZMT5150;
extern const ThreeKnobToneStackConstants calderOrielReverb;
extern const ThreeKnobToneStackConstants calderVardenReverb65;
} // namespace ThreeKnobToneStacks

// The continuous system of the stack at bass b, mid m and treble t (pot
// fractions after the amp's taper).
ContinuousSystem<3> threeKnobToneStack(const ThreeKnobToneStackConstants& k, double b, double m, double t);

} // namespace QN::ZRB::FX::VN3
