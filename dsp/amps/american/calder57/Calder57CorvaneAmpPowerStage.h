#pragma once

#include "dsp/amps/framework/Calder57PushPullTubes.h"

namespace QN::ZRB::FX::VN3
{

// The two-channel '57 amp's output section: phase inverter, two push-pull pentodes with fixed grid bias
// and grid conduction, the Presence pot in the feedback loop, output transformer and load, and the supply
// (12 states, 7 port voltages). Ports: 0 supply diode, 1-3 tube A plate, grid (and its conduction),
// screen, 4-6 tube B plate, grid (and its conduction), screen.
struct Calder57CorvaneAmpMember : Calder57PushPullTubes
{
    static constexpr int states = 12;
    static constexpr int ports = 7;
    static constexpr int diodeRows[3] = {0, 2, 5};
    static constexpr double diodeResistance[3] = {100.0, 628.0, 628.0};
    static constexpr float inputLimit = 3.0f;
    static constexpr float supplyAmplitude = 474.0f;
    static constexpr double fixedInputs[2] = {0.0068, -50.2}; // the preamp supply's load current; grid bias
    static constexpr double tolerance[2] = {2.5e-5, 2.5e-5};
    static constexpr double weight = 1.0;
    static constexpr bool stateInModes = true; // the power stage carries the state in its modes

    using Model = TK::CircuitModel<states, 4, 5, ports>;
    // The circuit at Presence position p (0..1, linear).
    static void writeCircuit(Model& model, float p);
    // The rest state of the circuit and the mains phase that goes with it.
    static void loadRest(Model& model, float& phase);
};

class Calder57CorvaneAmpPowerStage : public Calder57PowerStage<Calder57CorvaneAmpMember>
{
public:
    void setPresence(float p) { setPot(p); }
};

} // namespace QN::ZRB::FX::VN3
