#pragma once

#include "dsp/amps/american/calder57/Calder57PellinTubes.h"
#include "dsp/amps/framework/Calder57PowerStage.h"

namespace QN::ZRB::FX::VN3
{

// The single-ended member: the Volume pot, the second triode, the pentode output stage and the supply
// (11 states, 6 port voltages). Ports: 0 supply diode, 1 triode plate, 2 triode grid (and its
// conduction), 3 pentode plate, 4 pentode grid (and its conduction), 5 pentode screen.
struct Calder57PellinMember
{
    static constexpr int states = 11;
    static constexpr int ports = 6;
    static constexpr int diodeRows[3] = {0, 2, 4};
    static constexpr double diodeResistance[3] = {400.0, 2000.0, 1450.0};
    static constexpr float inputLimit = 150.0f;
    static constexpr float supplyAmplitude = 456.0f;
    static constexpr double fixedInputs[2] = {0.0009, 0.0}; // the triode supply's load current; no bias
    static constexpr double tolerance[2] = {7.5e-7, 2.5e-5};
    static constexpr double weight = 1089.0;
    // The tube currents' Newton steps taken without a further evaluation of the laws, in tolerances.
    static constexpr double shortStepTolerances = 3.0;
    // A sample the short path does not settle is solved in full from the prediction, the first step
    // checked by the merit (the triode's tolerance is tight for its current).
    static constexpr bool fullSolveFromPrediction = true;

    using Model = TK::CircuitModel<states, 4, 5, ports>;
    // The circuit at Volume position p (0..1, linear).
    static void writeCircuit(Model& model, float p);
    // The rest state of the circuit and the mains phase that goes with it.
    static void loadRest(Model& model, float& phase);
    static TubeCurrents<ports> tubes(const std::array<double, ports>& v) { return Calder57PellinTubes::laws(v); }
    // The same laws in single precision, for the predicted solving's steps.
    [[gnu::always_inline]] static TubeCurrents<ports, float> singleTubes(const std::array<float, ports>& v)
    {
        return Calder57PellinTubes::laws(v);
    }
    // The port rows the laws read: the triode its plate and grid (row 3 then adds a zero gradient), the
    // pentode its plate, grid and screen.
    static constexpr std::array<std::array<int, 3>, 2> lawRows{{{1, 2, 3}, {3, 4, 5}}};
};

// The power half of the small single-ended '57 kernel.
class Calder57PellinPowerStage : public Calder57PowerStage<Calder57PellinMember>
{
public:
    void setVolume(float p) { setPot(p); }
};

} // namespace QN::ZRB::FX::VN3
