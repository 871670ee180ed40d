#pragma once

#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/CircuitSolving.h"
#include "dsp/blocks/filters/ComposedTriodeLaw.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/ModalCircuitStep.h"
#include "dsp/blocks/filters/ModalFilterStep.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TriodeSolver.h"
#include "dsp/effects/circuit/LaneCurrentPrediction.h"
#include "dsp/effects/circuit/OversampledCircuitKernel.h"
#include "dsp/effects/circuit/TubeDriverCircuit.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A valve overdrive pedal modelled as a circuit, always at four times the sample rate: a 130 Hz
// high-pass, a linear drive stage that follows the Drive knob (stepped in its modes, four samples at a time,
// over a whole run first), a clamp to the stage's output swing, then the two-triode circuit with the tone and
// level controls inside it, whose four grid and plate currents are solved each sample from a prediction: by
// one step through the inverse of the last Jacobian solved in full where that step is short (the law read for
// both triodes at once, a sample ahead, and carried to the sample's port voltages along its pieces), else
// by full Newton steps (the reference: a damped Newton iteration from the last sample's currents, which
// also takes any sample the prediction does not settle); a fixed high shelf follows.
struct TubeDriverKernel : OversampledCircuitKernel
{
    TubeDriverKernel() : OversampledCircuitKernel(true) {}
    TubeDriverKernel(const TubeDriverKernel&) = delete;
    TubeDriverKernel& operator=(const TubeDriverKernel&) = delete;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void process(const float* in, float* out, int n);

    void setLevel(float knob);
    void setDrive(float knob);
    void setEqLow(float knob);
    void setEqHi(float knob);

    // The pots' laws: the knob clamped to [lower, 0.999], raised to the law's power.
    static float levelAndDriveLaw(float knob);
    static float toneLaw(float knob);

    // The circuit's linear step in its modes, its signal input moving; its port rows give the law's
    // arguments (ComposedTriodeLaw::argumentMap), which the law's read a sample ahead takes directly.
    using Step = TK::ModalCircuitStep<9, 4, 4, 4, 0b1101>;
    using Quad = Step::Lanes;                       // the four currents, or the four port voltages
    // The port matrix K by rows and by columns; and, as the law's arguments (ComposedTriodeLaw's lanes),
    // K's columns and the columns that take the last sample's currents to the port voltages at the next
    // sample's predicted currents, p + K (3 i + the prediction's rest).
    struct PortMatrix
    {
        std::array<double, 16> rows;
        std::array<Quad, 4> columns;
        std::array<Quad, 4> argumentColumns;
        std::array<Quad, 4> predictedArguments;
    };

    // The four currents (grid A, plate A, grid B, plate B) that solve the circuit at the port voltages
    // p + K i, from the start value `currents`; the iteration limits follow.
    static constexpr int iterationLimit = 50;
    static constexpr double residualTolerance = 1e-7, absoluteStepTolerance = 1e-7,
                            relativeStepTolerance = 1e-3;
    void solveCurrents(const Quad& p, const PortMatrix& k, Quad& currents) const;
    // The chord: the inverse of the Jacobian last solved in full, as the columns that take the law's
    // residual (g(v) - w in the law's currents) to a step of the currents.
    using Chord = std::array<Quad, 4>;
    // The currents from the prediction in `currents`, where a step through the chord is not shorter than
    // chordStep on every current or the law's arguments leave its tables: full Newton steps while they
    // lower the residual, until one shorter than shortStep (the first: than firstShortStep), which is
    // taken without evaluating the law again; three evaluations at most, the first one's inverse then the
    // chord. False when they do not settle.
    static constexpr double shortStep = 1e-7; // amperes, on every current: the reference stops on such a step
    // From a prediction this close Newton's steps shrink fast: after a first step under a microampere the
    // next is mostly under 10 nA and above 0.1 uA in about one sample in a thousand, against plate
    // currents that swing by a tenth of a milliampere.
    static constexpr double firstShortStep = 1e-6;
    // A chord step this short differs from Newton's by the Jacobian's relative change since the chord's
    // solve times 0.5 uA at most, far below those swings; shorter than the first step the full solve
    // takes without evaluating the law again.
    static constexpr double chordStep = 5e-7;
    // How far (volts, on every argument of the law) a read a sample ahead is carried straight along its
    // piece to the sample's arguments: past the piece's end the carried law parts from the law by the
    // slope's change over the cells passed. A chord step moves the arguments by far less; a full solve's
    // step can move them further, and the sample after it is then solved in full.
    static constexpr double carriedReach = 0.03;
    bool solveInFull(const Quad& p, const PortMatrix& k, Quad& currents, Chord& chord) const;

    CircuitSolving solving = CircuitSolving::predicted;

    float eqHi = 0.5f, drive = 0.5f, eqLow = 0.5f, level = 0.5f; // pot values after their laws
    TubeDriverModel circuit;
    Step step;
    TriodeSolver triodes;
    ComposedTriodeLaw law; // the triodes' law, read in one table per current
    TK::StateSpaceFilter4d driveNetwork;
    // The drive network's step in its modes, four samples at a time, where driveInModes: in float, which
    // holds its response (its slowest mode, about 5 Hz, included) within rounding.
    TK::ModalFilterStep<float, TK::FourTermSum::neighbours, TK::FourTermSum::neighbours> driveModes;
    bool driveInModes = false;
    // The output's shelf as designed (reset settles its state words), and it and the input's high-pass (the
    // input gain before it) as they run: in chunks, their recursions no longer a chain a sample.
    TK::BiquadSection outputShelf;
    TK::ChunkedSystem<2> inputRun, shelfRun;
    LaneCurrentPrediction<Quad> prediction;
    // The last full solve's chord, kept from run to run while the circuit stays the same; none (not a
    // number: a step through it is never short) until the first.
    static Chord noChord();
    Chord keptChord = noChord();

private:
    // solvePredicted's evaluations after the first, whose residual was `before`.
    bool solveOnward(const Quad& p, const PortMatrix& k, double before, Quad& currents) const;
    void updateCircuit();
    void updateDriveNetwork();
    void runDrive(float* samples, int n);
    void runCircuit(float* samples, int n);
    // inModes as the step's stepsStatesApart().
    template <CircuitSolving Solving, bool inModes> void runCircuitSolving(float* samples, int n);
};

} // namespace QN::ZRB::FX::VN3
