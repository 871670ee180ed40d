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

// The switch as a bass head builds it: the network, the factor on it when on, the level when off.
struct UltraLowSetting
{
    UltraLowCircuit circuit;
    float onGain, offDb;
};

inline constexpr UltraLowSetting kvlclUltraLow{
    {220000, 220000, 100000, 3300000, 1000000, 69769.5f, 4.7e-9f, 4.7e-10f}, 1.0f, -7.8f};
inline constexpr UltraLowSetting amblerSvt4ProUltraLow{
    {220000, 220000, 0, 3300000, 440000, 251225, 4.7e-9f, 4.7e-10f}, 0.5f, -18.0f};
inline constexpr UltraLowSetting amblerB15WUltraLow{
    {221000, 221000, 100000, 3300000, 1000000, 67653.8f, 4.7e-9f, 4.7e-10f}, 1.0f, -7.8f};

// The "Ultra Lo" switch of the bass heads: switched on, the network (a bass lift with a deep scoop near
// 500 Hz) times a gain; switched off, a flat attenuation.
class UltraLowSwitchFilter
{
public:
    void prepare(const UltraLowSetting& setting);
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
    float networkGain = 1.0f; // on
    float attenuation = 1.0f; // off
    bool ready = false;
    float sampleRate = 0.0f;
    bool enabled = false;
    TK::BiquadSection filter;
};

} // namespace QN::ZRB::FX::VN3
