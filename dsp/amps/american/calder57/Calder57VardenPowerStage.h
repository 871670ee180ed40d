#pragma once

#include "dsp/amps/framework/Calder57PushPullTubes.h"

namespace QN::ZRB::FX::VN3
{

// The push-pull member of the two-input '57 amplifier (11 states, 7 port voltages, no pot): the signal
// drives the two output pentodes' grids in opposite phase; they share a 250 ohm cathode with 25 uF,
// feed the output transformer and load, and draw from the supply (diode, 16 uF, 4.7 kOhm to the
// screens' 16 uF, 22 kOhm to the 16 uF of a 1.54 mA load). Ports: 0 supply diode, 1-3 tube A's plate,
// grid (and its conduction) and screen, 4-6 tube B's.
struct Calder57VardenMember : Calder57PushPullTubes
{
    static constexpr int states = 11;
    static constexpr int ports = 7;
    static constexpr int diodeRows[3] = {0, 2, 5};
    static constexpr double diodeResistance[3] = {400.0, 1450.0, 1450.0};
    static constexpr float inputLimit = 70.0f;
    static constexpr float supplyAmplitude = 523.0f;
    static constexpr double fixedInputs[2] = {0.001542898, 0.0}; // the load current; no grid bias
    static constexpr double tolerance[2] = {2.5e-5, 2.5e-5};
    static constexpr double weight = 1.0;
    static constexpr bool stateInModes = true; // the power stage carries the state in its modes

    using Model = TK::CircuitModel<states, 4, 5, ports>;
    // The circuit has no pot; the position is not read.
    static void writeCircuit(Model& model, float unused);
    static void loadRest(Model& model, float& phase);
};

using Calder57VardenPowerStage = Calder57PowerStage<Calder57VardenMember>;

} // namespace QN::ZRB::FX::VN3
