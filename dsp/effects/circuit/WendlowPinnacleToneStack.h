#pragma once

#include "dsp/blocks/filters/RcNetworkSystem.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <array>

// The passive Tone and Contour network of the high-gain pedal, driven from a 10-ohm source at S:
//
//   S ─ R1 ─ L ─ C1 ─ ground              (the bass leg)
//   S ─ C2 ─ H ─ R3 ─ ground              (the treble leg)
//   L ─ t·RT ─ W ─ R2 + (1 - t)·RT ─ H    (the Tone pot, its wiper W)
//   W ─ Rc ─ M ─ C3 ─ ground
//   M ─ (1 - k)·RK ─ X ─ C4 ─ ground      (the Contour pot as a variable resistance)
//   M ─ C5 ─ P ─ RP ─ ground,  P ─ Ro ─ O ─ C6 ─ ground (the output, O)
//   Mode on: W ─ C7 ─ ground
//
// Tone turns the wiper from the bass leg to the treble leg; Contour cuts the upper mids and the
// treble as it turns up; Mode rounds off the top at the wiper. With Mode off the wiper carries no
// capacitor and its voltage is solved from its three resistances, so the system's entries share the
// denominator RaRb + RaRc + RbRc; R2 and Rc are fitted so that this sum is the reference
// polynomial 0.316227766 + 3.16227766 t - 2.807582008 t^2 times RT^2/2.807582008, and that
// R2 + (1 - t)·RT, the seven-state one, is -(0.9422501719 t - 1.061289273) times RT/0.9422501719.
struct WendlowPinnacleToneStack
{
    using Branch = QN::ZRB::FX::VN3::RcBranch;

    enum Node
    {
        ground,
        source,
        bassLeg,
        trebleLeg,
        wiper,
        blend,
        contourNode,
        load,
        output,
        nodes = output
    };

    static constexpr double sourceResistance = 10.0;
    static constexpr double tonePot = 100e3;                     // RT
    static constexpr double toneSeries = 0.1263349211 * tonePot; // R2
    static constexpr double wiperResistor = 0.1 * tonePot;       // Rc
    static constexpr double contourPot = 100e3;                  // RK

    // The resistors at tone t (in (0, 1)) and contour k (in [0, 1)).
    static std::array<Branch, 8> resistors(double t, double k);
    // The capacitors in state order; the output's C6 is the last state.
    static const std::array<Branch, 6> capacitors;
    static const std::array<Branch, 7> capacitorsWithMode;

    // Writes the continuous A, B and the output row C = (0, ..., 0, 1), D = 0.
    static void write(QN::ZRB::TK::StateSpaceFilter6d& filter, double t, double k);
    static void write(QN::ZRB::TK::StateSpaceFilter7d& filter, double t, double k);
};
