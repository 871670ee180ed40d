#pragma once

#include "dsp/amps/british-chime/xj30/XJTripleAC30LinearStep.h"
#include "dsp/amps/british-chime/xj30/XJTripleAC30PortSolve.h"
#include "dsp/amps/framework/PushPullCircuitSolver.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/filters/TubeCurveTables.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The whole output stage of the XJ 30 as one circuit stepped every sample: two push-pull sides of two
// pentodes each, driven in opposite phase through coupling capacitors and grid leaks, each with its bypassed
// cathode resistor; an output transformer (magnetising inductance, core loss) into a speaker (voice-coil
// resistance and inductance, a motional resonance); and the supply: the rectified 50 Hz mains through its
// diode into the reservoir, a choke into the second capacitor that feeds the plates and screens and the rest
// of the amp (a 332 V load through 22 kOhm). The three diodes (supply, two grids) are switches with series
// resistances solved exactly; the two plate currents by a damped Newton iteration. Sag, ripple and
// grid-blocking bias shift follow from the circuit. Each sample's currents are solved over the two tube
// currents alone (XJTripleAC30PortSolve) around its linear step taken block by block
// (XJTripleAC30LinearStep); the general push-pull solve stepping the model itself stays as the reference, and
// takes over the samples the reduced solve does not settle.
//
// States: 0, 1 the coupling capacitors; 2, 3 the cathodes; 4 the reservoir; 5 the choke current; 6 the
// plate supply; 7 the magnetising current; 8 the voice-coil current; 9, 10 the motional resonance.
// Inputs: drive, mains, 332 V, 0. Currents: supply diode, grids A and B, plates A and B (two tubes each).
// Ports: supply diode, grid A, grid B, plate A, screen A, plate B, screen B (each against its cathode).
class XJTripleAC30PowerAmp
{
public:
    using Model = TK::CircuitModel<11, 4, 5, 7>;
    enum class Solving
    {
        reduced,
        reference
    };

    // The idle point: the state, the previous inputs and currents, and the mains phase at that moment.
    struct Rest
    {
        std::array<double, 11> state;
        std::array<double, 4> previousInputs;
        std::array<double, 5> currents;
        float mainsPhase;
    };

    explicit XJTripleAC30PowerAmp(Solving solving = Solving::reduced);
    XJTripleAC30PowerAmp(const XJTripleAC30PowerAmp&) = delete;
    XJTripleAC30PowerAmp& operator=(const XJTripleAC30PowerAmp&) = delete;

    void prepare();
    void release();
    bool isReady() const { return ready; }
    // Designs the circuit at fs (stepped as if at twice it) and restarts it from rest.
    void setSampleRate(float fs);
    void reset();

    // Runs n samples of preamp output in place into the speaker signal (before the output gains).
    void process(float* samples, int n);

    // The drive into the grids for a preamp sample.
    float drive(float x) const { return driveCurve.lookup(0.631f * x); }
    const TK::TransferCurveTable& driveShape() const { return driveCurve; }
    const Model& circuit() const { return model; }
    float mainsPhase() const { return phase; }
    // The idle point, found once by running the circuit from an estimate until its supply has settled.
    static const Rest& rest();

private:
    using Stepper = Model::Stepper<0b1100u>; // the 332 V and the unused input are constants

    void design(double rate);
    double step(Stepper& s, float x);
    double reducedStep(float x);
    std::array<double, 2> predictedStart(const std::array<double, 2>& last);
    TubeCurrents<7> plateCurrents(const std::array<double, 7>& v) const;
    // One side's two pentodes at its grid, plate and screen port voltages.
    [[gnu::always_inline]] XJSideCurrent sideCurrent(double grid, double plate, double screen) const;

    Solving solving;
    bool ready = false;
    float sampleRate = 0.0f;
    Model model;
    TK::TubeCurveTables tubes;
    TK::TransferCurveTable driveCurve;
    PushPullCircuitSolver<7> solver;
    XJTripleAC30PortSolve portSolve;
    XJTripleAC30LinearStep linear;
    float phase = 0.0f;
    float phaseStep = 0.0f;
    // The tube currents of the two samples before the last, and the diodes' last conduction pattern.
    std::array<double, 2> before{}, earlier{};
    unsigned pattern = 0;
};

} // namespace QN::ZRB::FX::VN3
