#pragma once

#include "dsp/amps/framework/Calder57PushPullTubes.h"

namespace QN::ZRB::FX::VN3
{

// An entry of a circuit matrix that may depend on the Presence pot: constant + (alpha + beta e) /
// (e + 758.391), with e = 1 + 5000 (1 - p) the pot's resistance in the circuit.
struct PresenceEntry
{
    int row, col;
    double constant, alpha = 0.0, beta = 0.0;
};

// The push-pull member of the two-channel '57 amplifier (12 states, 7 port voltages, the Presence pot):
// the two output pentodes with their cathodes at ground and a fixed grid bias of -45 V, the Presence
// network across the output, the output transformer and load, and the supply (diode, 22 uF, a 2.81 H
// choke to the plates' and screens' 22 uF, 10 kOhm to the 22 uF of an 8 mA load). Ports as in the
// other push-pull members.
struct Calder57TessaAmpMember : Calder57PushPullTubes
{
    static constexpr int states = 12;
    static constexpr int ports = 7;
    static constexpr int diodeRows[3] = {0, 2, 5};
    static constexpr double diodeResistance[3] = {72.0, 628.0, 628.0};
    static constexpr float inputLimit = 3.0f;
    static constexpr float supplyAmplitude = 528.0f;
    static constexpr double fixedInputs[2] = {0.00804661, -45.0}; // the load current; the grid bias
    static constexpr double tolerance[2] = {2.5e-5, 2.5e-5};
    static constexpr double weight = 1.0;
    static constexpr bool stateInModes = true; // the power stage carries the state in its modes
    // The tube currents' Newton steps taken without a further evaluation of the laws, in tolerances (the
    // Rookley's circuit too): on a held tone the prediction misses by more than ten on one sample in
    // sixteen, each then solved in full; twenty settle half of those, and what the stage plays moves less
    // than 89 dB under its level.
    static constexpr double shortStepTolerances = 20.0;

    using Model = TK::CircuitModel<states, 4, 5, ports>;
    // The circuit at Presence position p (0..1, linear).
    static void writeCircuit(Model& model, float p);
    static void loadRest(Model& model, float& phase);
    // The pot's resistance in the circuit at position p.
    static double presenceOhms(float p) { return 1.0 + 5000.0 * (1.0 - double(p)); }
};

// Writes a circuit's entries at Presence position p, each rounded to a float.
void writePresenceEntries(Calder57TessaAmpMember::Model& model, const CircuitEntries<PresenceEntry>& entries,
                          float p);

class Calder57TessaAmpPowerStage : public Calder57PowerStage<Calder57TessaAmpMember>
{
public:
    void setPresence(float p) { setPot(p); }
};

} // namespace QN::ZRB::FX::VN3
