#pragma once

#include "dsp/amps/framework/PredictedPushPullStep.h"
#include "dsp/amps/framework/PushPullCircuitSolver.h"
#include "dsp/blocks/filters/CircuitModel.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The output section of the four-channel head as one circuit solved per sample: a phase inverter (a
// linear difference amplifier) driving the two pentode sides through coupling capacitors and grid
// leaks to the -38 V bias, the sides' plates loaded from the supply node, the output taken from the
// plates' difference and fed back to the inverter through a divider that Presence shunts at the top
// and Resonance bridges, the supply node charged from the rectified mains through a diode, and the
// screens fed from it through a resistor. Inputs [mains, drive, bias, 0]; ports [supply diode, grid 1,
// grid 2, plate 1, screen 1, plate 2, screen 2]; currents [supply diode, grid diode 1, grid diode 2,
// plate 1, plate 2]. Each side is two pentodes. Designing allocates nothing; the rest point (the
// circuit at the mains' low, no diode conducting, each side at its quiescent current) is fitted when
// the stage is allocated.
class WendoVMPowerStage
{
public:
    static constexpr int states = 8;
    using Model = TK::CircuitModel<states, 4, 5, 7>;
    static constexpr float mainsPeak = 480.0f;
    static constexpr double bias = -38.0;
    static constexpr double quiescentCurrent = 0.0719135927618976; // amperes per side at rest
    static constexpr double restSupply = 418.9327673626657;        // volts on the supply node at rest
    static constexpr float restPhase = 0.11939515f;

    void allocate();
    void release();
    bool isReady() const { return model.isReady(); }

    // The circuit at Presence and Resonance (engine values) at `rate`; the state and the phase are kept.
    void design(float presence, float resonance, double rate);
    // The rest point and the mains phase at its rest value.
    void rest();
    // The stage over n samples of drive, in place.
    void process(float* samples, int n);
    // The same with every sample solved in double by the damped Newton solve from the last sample's
    // currents: the reference the single-precision step plays as.
    void processSolvingExactly(float* samples, int n);

    // The knobs' resistances: 10 kOhm variable resistors with the taper (1 - p)^3.
    static double presenceOhms(float p);
    static double resonanceOhms(float r);

    const Model& circuit() const { return model; }
    float phase() const { return ripplePhase; }
    float phaseIncrement() const { return rippleIncrement; }
    double screenBleed() const { return bleed; }

private:
    void fitRest();

    Model model;
    static constexpr PushPullCircuitLayout layout{{0, 1, 2}, {0, 1, 2}, {3, 4}, {80.0, 500.0, 500.0}, {7e-5, 7e-5}, 1.0};
    PushPullCircuitSolver<7> solver{layout};
    float ripplePhase = 0.0f, rippleIncrement = 0.0f;
    double bleed = 0.0; // the screen node's resistor to ground, fitted so the sides draw their quiescent current
    std::array<double, states> restState{};
    // The per-sample step in single precision, a sample first settled with the diodes held in the last
    // sample's pattern where one Newton step does.
    PredictedPushPullStep<states, 7, 32, true> predicted;
};

} // namespace QN::ZRB::FX::VN3
