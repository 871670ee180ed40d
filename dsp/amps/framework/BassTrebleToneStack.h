#pragma once

#include "dsp/amps/framework/ThreeKnobToneStack.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The component values of a bass/treble stack, in ohms and farads. R0 is the
// source resistance (0: an ideal source), R3 the load (1e12: none).
struct BassTrebleComponents
{
    float r0, rt, rb, r3, r4, r5, r6;
    float c0, c1, c2, c3;
};

// The continuous system of the two-knob passive stack at bass pot fraction pb
// and treble pot fraction pt. The source drives node S through R0; treble: C0
// from S into the treble pot (pt Rt above the output wiper, (1 - pt) Rt below)
// and C1 to ground; bass: R5 from S into the bass pot (pb Rb above its wiper,
// bridged by C2; (1 - pb) Rb below, bridged by C3) and R6 to ground, R4 from
// the bass wiper to the output; R3 loads the output. States: the voltages of
// C0, C1, C2, C3.
ContinuousSystem<4> bassTrebleToneStack(const BassTrebleComponents& k, double pb, double pt);
// The same stack fed through a coupling capacitor in series with R0 (states: its voltage, then those of
// C0 to C3).
ContinuousSystem<5> coupledBassTrebleToneStack(const BassTrebleComponents& k, double couplingFarads,
                                               double pb, double pt);

// The bass/treble stack as a block its owner embeds: component values and an
// output level at prepare, knobs rebuild the circuit once a rate is set.
class BassTrebleToneStack
{
public:
    void prepare(const BassTrebleComponents& components, float levelDb);
    void release();
    void setSampleRate(float fs);
    void reset();
    // Knob 0..1 to pot fraction 1 - x^3.321928 in [0.01, 0.99]: 1 is the most bass or treble.
    void setBass(float x);
    void setTreble(float x);
    void process(float* buffer, int n);

    static float potFraction(float knob);
    float bassPosition() const { return pb; }
    float treblePosition() const { return pt; }
    float outputGain() const { return gain; }
    bool isReady() const { return ready; }

private:
    void rebuild();

    bool ready = false;
    float sampleRate = 0.0f;
    TK::LinearStateSpaceFilter<4, double> circuit;
    float pb = 0.5f;
    float pt = 0.5f;
    BassTrebleComponents values{};
    float gain = 0.0f;
};

} // namespace QN::ZRB::FX::VN3
