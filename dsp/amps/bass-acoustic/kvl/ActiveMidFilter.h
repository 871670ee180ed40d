#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The solid-state bass head's active mid circuit, in ohms and farads: RP is the mid pot.
struct ActiveMidCircuit
{
    double r1, r2, r3, r4, r5, r6, r7, rp;
    double c1, c2, c3, c4;
};

inline constexpr ActiveMidCircuit kvl500ActiveMid{33000, 15000, 10000,  10000,  10000, 15000,
                                                  10000, 50000, 2.2e-8, 2.2e-9, 1e-7,  2.2e-9};

// The circuit's continuous system at mid pot position b (0 to 1): four capacitor states; at b = 1 the
// output is the fourth state alone.
ContinuousSystem<4> activeMidSystem(const ActiveMidCircuit& k, double b);

// The mid control as a block: the circuit discretised at the rate, redesigned on the knob with its state
// kept.
class ActiveMidFilter
{
public:
    void prepare(const ActiveMidCircuit& circuit);
    void release();
    void setSampleRate(float fs);
    void setMid(float b);
    void reset()
    {
        if (filter.isReady()) filter.resetState();
    }
    void process(float* buffer, int n) { filter.process(buffer, buffer, n); }

private:
    void recompute();

    float sampleRate = 0.0f;
    float position = 0.5f;
    ActiveMidCircuit values{};
    TK::StateSpaceFilter4d filter;
};

} // namespace QN::ZRB::FX::VN3
