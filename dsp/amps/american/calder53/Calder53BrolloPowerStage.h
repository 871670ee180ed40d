#pragma once

#include "dsp/amps/framework/Calder57PushPullTubes.h"

namespace QN::ZRB::FX::VN3
{

// The small '53 amp's output section: two push-pull pentodes on a shared cathode network with grid
// conduction, output transformer and load, and the supply (12 states, 7 port voltages). Two component
// sets, the Version switch: 0 "New", 1 "Worn Out". Ports: 0 supply diode, 1-3 tube A plate, grid (and
// its conduction), screen, 4-6 tube B plate, grid (and its conduction), screen, each against the
// cathode (state 5).
struct Calder53BrolloMember : Calder57PushPullTubes
{
    static constexpr int states = 12;
    static constexpr int ports = 7;
    static constexpr int diodeRows[3] = {0, 2, 5};
    static constexpr double diodeResistance[3] = {200.0, 628.0, 628.0};
    static constexpr float inputLimit = 2.5f;
    static constexpr float supplyAmplitude = 484.0f;
    static constexpr double fixedInputs[2] = {0.00074588, 0.0}; // the preamp supply's load current; no bias
    static constexpr double tolerance[2] = {2.5e-5, 2.5e-5};
    static constexpr double weight = 1.0;

    using Model = TK::CircuitModel<states, 4, 5, ports>;
    // The circuit of the Version (the stage's pot setting: 0 "New", 1 "Worn Out").
    static void writeCircuit(Model& model, float version);
    // The Version's rest state and the mains phase that goes with it.
    static void loadRest(Model& model, float& phase, float version);
};

class Calder53BrolloPowerStage : public Calder57PowerStage<Calder53BrolloMember>
{
public:
    Calder53BrolloPowerStage() { setPot(1.0f); }
    // Rebuilds the circuit of that Version and restarts from its operating point, even when unchanged.
    void setVersion(int version)
    {
        setPot(version != 0 ? 1.0f : 0.0f);
        reset();
    }
};

} // namespace QN::ZRB::FX::VN3
