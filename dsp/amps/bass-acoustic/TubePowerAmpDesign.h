#pragma once

#include "dsp/amps/framework/CircuitEntries.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The idle state of a tube power amp: the twelve states, the previous inputs, the two plate currents (the
// diodes are off at idle) and the mains phase.
struct TubePowerAmpRest
{
    std::array<double, 12> state;
    std::array<double, 4> previousInputs;
    std::array<double, 2> plateCurrents;
    float mainsPhase;
};

// The constants of one push-pull pentode power amp of the tube bass kernels: its continuous circuit
// (12 states; inputs u0 drive, u1 bias supply, u2 mains, u3 supply load current; port currents i0 supply
// diode, i1 and i2 grid conduction, i3 and i4 plate currents; port voltages o0 supply diode, o1 and o2
// grid to cathode, o3 to o6 plate and screen of each side), its elements and its rest.
struct TubePowerAmpDesign
{
    CircuitEntries<> circuit;
    std::array<double, 3> diodeResistance; // R0 (supply), R1 and R2 (grids), ohms
    double tubesPerSide;
    std::array<float, 5> pentode; // a, b, ex, kg1, kvb of the pentode law's tables
    double biasVoltage;           // u1
    double mainsPeak;             // the peak of u2 = peak |sin| of the 50 Hz mains
    double supplyCurrent;         // u3
    // The drive u0 from the stage's input x: inputScale S(x) through the shared input shaper S, or, for a
    // design without it, x clamped to +-inputLimit.
    bool shaped;
    float inputScale;
    float inputLimit;
    TubePowerAmpRest rest;
};

} // namespace QN::ZRB::FX::VN3
