#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// The components of the "Ultra Lo" bridged-T network, in ohms and farads: the source drives node S
// through R6; R1 runs from S to M and R2 from M to the output O, C1 from M to ground; R3 in series with
// C2 bridges S to O (R3 may be 0); R4 and R5 load O to ground.
struct UltraLowCircuit
{
    float r1, r2, r3, r4, r5, r6, c1, c2;
};

// The network's transfer function (n0 + n1 s + n2 s^2) / (1 + d1 s + d2 s^2), in double precision.
struct UltraLowResponse
{
    double n0, n1, n2, d1, d2;
};

UltraLowResponse ultraLowResponse(const UltraLowCircuit& circuit);

// The "Ultra Lo" switch of the bass heads: switched on, the network (a bass lift with a deep scoop near
// 500 Hz) times a gain; switched off, a flat attenuation.
class UltraLowSwitchFilter
{
public:
    void prepare(const UltraLowCircuit& values, float onGain, float offDb);
    void release() { ready = false; }
    void setSampleRate(float fs);
    void reset() { filter.clearState(); }
    // Switching off clears the network's state.
    void setEnabled(bool on);
    void process(float* buffer, int n);

    const TK::BiquadSection& section() const { return filter; }
    float offGain() const { return attenuation; }

private:
    void redesign();

    UltraLowCircuit circuit{};
    float networkGain = 1.0f;
    float attenuation = 1.0f;
    bool ready = false;
    float sampleRate = 0.0f;
    bool enabled = false;
    TK::BiquadSection filter;
};

} // namespace QN::ZRB::FX::VN3
