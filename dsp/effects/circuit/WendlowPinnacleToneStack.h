#pragma once

#include "dsp/blocks/filters/StateSpaceFilter.h"

// The passive Tone and Contour network of the high-gain pedal, written as a continuous state-space
// system whose states are its capacitor voltages, from the node equations of the circuit:
//
//   input ─ R1 ─ L ─ C1 ─ ground          (the bass leg)
//   input ─ C2 ─ H ─ R3 ─ ground          (the treble leg)
//   L ─ t·RT ─ W ─ R2 + (1 - t)·RT ─ H    (the Tone pot, its wiper W)
//   W ─ Rc ─ M ─ C3 ─ ground
//   M ─ (1 - k)·RK ─ X ─ C4 ─ ground      (the Contour pot as a variable resistance)
//   M ─ C5 ─ P ─ RP ─ ground,  P ─ Ro ─ O ─ C6 ─ ground (the output, O)
//   Mode on: W ─ C7 ─ ground
//
// Tone turns the wiper from the bass leg to the treble leg; Contour cuts the upper mids and the
// treble as it turns up; Mode rounds off the top at the wiper. With Mode off the wiper carries no
// capacitor and its voltage is solved from its three resistances, so the entries share the
// denominator RaRb + RaRc + RbRc; R2 and Rc are fitted so that this sum is the reference
// polynomial 0.316227766 + 3.16227766 t - 2.807582008 t^2 times RT^2/2.807582008, and
// R2 + (1 - t)·RT is -(0.9422501719 t - 1.061289273) times RT/0.9422501719.
struct WendlowPinnacleToneStack
{
    static constexpr double tonePot = 100e3;                     // RT
    static constexpr double toneSeries = 0.1263349211 * tonePot; // R2
    static constexpr double wiperResistor = 0.1 * tonePot;       // Rc
    static constexpr double bassResistor = 6.8e3;                // R1
    static constexpr double bassCapacitor = 100e-9;              // C1
    static constexpr double trebleCapacitor = 10e-9;             // C2
    static constexpr double trebleResistor = 22e3;               // R3
    static constexpr double blendCapacitor = 100e-12;            // C3
    static constexpr double contourPot = 100e3;                  // RK
    static constexpr double contourCapacitor = 10e-9;            // C4
    static constexpr double couplingCapacitor = 100e-9;          // C5
    static constexpr double loadResistor = 100e3;                // RP
    static constexpr double outputResistor = 1e3;                // Ro
    static constexpr double outputCapacitor = 2.2e-9;            // C6
    static constexpr double modeCapacitor = 4.7e-9;              // C7

    // Writes the continuous A, B, C, D for the pot positions t (tone, in (0, 1)) and k (contour, in
    // [0, 1)); the output is the last state, the voltage at O. States: C1, C2, C3, C4, C5, (C7,) C6.
    static void write(QN::ZRB::TK::StateSpaceFilter6d& filter, double t, double k);
    static void write(QN::ZRB::TK::StateSpaceFilter7d& filter, double t, double k);
};
