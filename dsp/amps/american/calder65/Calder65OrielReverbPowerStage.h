#pragma once

#include "dsp/amps/framework/Calder57PushPullTubes.h"

namespace QN::ZRB::FX::VN3
{

// The push-pull output section of the '65 reverb amp (12 states, 7 port voltages): two pentodes with
// grid conduction and a fixed -52 V grid bias, the output transformer and load, the 50 uF reservoir
// charged through the 72 ohm rectifier from the full-wave rectified mains, the choke and two 22 uF
// sections, the last feeding a constant 11.7 mA. No pot.
struct Calder65OrielReverbMember : Calder57PushPullTubes
{
    static constexpr int states = 12;
    static constexpr int ports = 7;
    static constexpr int diodeRows[3] = {0, 2, 5};
    static constexpr double diodeResistance[3] = {72.0, 628.0, 628.0};
    static constexpr float inputLimit = 7.5f;
    static constexpr float supplyAmplitude = 512.0f;
    static constexpr double fixedInputs[2] = {0.01170115, -52.0}; // the preamp supply's load; grid bias
    static constexpr double tolerance[2] = {2.5e-5, 2.5e-5};
    static constexpr double weight = 1.0;
    static constexpr bool stateInModes = true; // the power stage carries the state in its modes

    using Model = TK::CircuitModel<states, 4, 5, ports>;
    static void writeCircuit(Model& model, float pot);
    // The operating point of the circuit and the mains phase that goes with it.
    static void loadRest(Model& model, float& phase);
};

using Calder65OrielReverbPowerStage = Calder57PowerStage<Calder65OrielReverbMember>;

} // namespace QN::ZRB::FX::VN3
