#pragma once

#include "dsp/amps/american/calder57/Calder57TessaAmpPowerStage.h"

namespace QN::ZRB::FX::VN3
{

// The Rookley's power circuit: the Custom Tessa Amp member's layout, tube laws, diodes and grid bias with
// its own load side (a 20:1 ratio into 7.8 ohms of series resistance, 5.2 and 2.6, and 2.33 ohms in
// place of 11:1, 31.2 and 7.4), a lower supply (peak 484 V) and its own operating point.
struct Calder57RookleyMember : Calder57TessaAmpMember
{
    static constexpr float supplyAmplitude = 484.0f;

    // The Custom Tessa Amp circuit with the load side's entries replaced.
    static void writeCircuit(Model& model, float p);
    static void loadRest(Model& model, float& phase);
};

class Calder57RookleyPowerStage : public Calder57PowerStage<Calder57RookleyMember>
{
public:
    void setPresence(float p) { setPot(p); }
};

} // namespace QN::ZRB::FX::VN3
