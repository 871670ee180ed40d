#pragma once

#include "dsp/amps/bass-acoustic/TubePairSolver.h"
#include "dsp/amps/bass-acoustic/TubePowerAmpDesign.h"
#include "dsp/amps/bass-acoustic/TubePowerAmpStep.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/PushPullCircuitSolver.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/CircuitSolving.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/filters/TubeCurveTables.h"

namespace QN::ZRB::FX::VN3
{

// The push-pull pentode power amp of the tube bass kernels, fed from a full-wave 50 Hz supply through its
// diode: one linear circuit of 12 states, discretised by the trapezoidal rule at the stage's rate, with five
// nonlinear ports solved at every sample (the three diodes exactly as switches with series resistances,
// the two plate currents by a damped Newton iteration on the pentode law, n tubes per side). Supply sag
// and ripple, bias shift through grid conduction and crossover follow from the circuit. It runs at the
// sample rate or, oversampled, at twice it between half-band filters; it always runs the full circuit.
// The predicted solving (the default) runs in single precision: the linear part as one matrix product
// eight rows to a vector (TubePowerAmpStep, the inputs of a run of samples staged ahead), and Newton
// on the two sides' table coordinates with the diodes held in their last conduction pattern while it holds
// (TubePairSolver), from the plate currents extrapolated linearly over the last two samples (on these
// circuits closer than a quadratic extrapolation, which leaves a quarter of the six-tube samples needing a
// second evaluation), so that nearly every sample needs one evaluation of the tubes, its step taken
// through the last sample's inverse of the tubes' Jacobian where that step is short; a sample the pattern
// does not hold for goes to the general solver in double. The reference solving steps the model in double
// and starts from the last sample's currents.
//
// Life cycle: prepare(design) allocates and builds the tables; setSampleRate and setOversampling
// rediscretise at the stage's rate and keep the state; setOperatingPoint loads the design's rest, and
// reset does so and clears the half-band states; select(design), for a design of the same tubes (a bias
// switch; the tubes' tables are built by prepare), changes the circuit at the same rate and keeps the
// state until the owner sets the new design's operating point.
class TubePowerAmpCircuit
{
public:
    using Model = TK::CircuitModel<12, 4, 5, 7>;
    static constexpr int shaperSize = 2001; // the input shaper S over [-5, 5]

    explicit TubePowerAmpCircuit(CircuitSolving solving = CircuitSolving::predicted);
    ~TubePowerAmpCircuit();
    TubePowerAmpCircuit(const TubePowerAmpCircuit&) = delete;
    TubePowerAmpCircuit& operator=(const TubePowerAmpCircuit&) = delete;

    void prepare(const TubePowerAmpDesign& design);
    void release();
    bool isReady() const { return model.isReady(); }

    void select(const TubePowerAmpDesign& design);
    void setSampleRate(float fs);
    void setOversampling(bool on);
    void setOperatingPoint();
    void reset();

    // Runs n samples in place; work holds 2n samples while oversampling.
    void process(float* samples, int n, float* work);

    // The drive u0 of an input sample.
    float drive(float x) const
    {
        if (design->shaped) return design->inputScale * shaper.lookup(x);
        const float limit = design->inputLimit;
        return x > limit ? limit : (x > -limit ? x : -limit); // NaN gives -limit
    }
    // The circuit's rate: the sample rate, or twice it while oversampling.
    float rate() const { return oversampling ? 2.0f * sampleRate : sampleRate; }
    float mainsPhase() const { return phase; }
    const Model& circuit() const { return model; }
    const TK::TubeCurveTables& pentodeTables() const { return tubes; }
    const TK::TransferCurveTable& inputShaper() const { return shaper; }

private:
    using Stepper = Model::Stepper<0b1010u>; // the bias and the supply load are constants
    using Solver = PushPullCircuitSolver<7>;
    using Fused = TubePowerAmpStep<Model>;

    void rebuild();
    std::array<double, 4> fixedInputs() const;
    void drives(const float* x, float* u, int n) const;
    void runReference(float* block, int count);
    void runPredicted(float* block, int count);
    double step(Stepper& s, float x);
    template <unsigned conducting>
    int runInPattern(Fused::Carry& c, TubePairSolver::Chord& inverse, int k, int m, float* samples,
                     bool& running);
    template <unsigned conducting>
    bool predictedStep(Fused::Carry& c, TubePairSolver::Chord& inverse, const std::array<float, 7>& open,
                       float& sample);
    template <unsigned conducting>
    void solveSample(Fused::Carry& c, TubePairSolver::Chord& inverse, const std::array<float, 7>& open,
                     std::array<float, 5>& currents);
    std::array<float, 5> solveInGeneral(std::array<float, 7> open, std::array<float, 2> start);
    // Both sides' plate currents (n tubes each) and their gradients over the port voltages.
    TubeCurrents<7> plateCurrents(const std::array<double, 7>& v) const;
    // One tube's current from its plate, screen and grid voltages; the gradient over the three.
    double pentode(double plate, double screen, double grid, std::array<double, 3>& gradient) const;

    Model model;
    TK::TubeCurveTables tubes;
    TK::TransferCurveTable shaper;
    CircuitSolving solving;
    Solver solver;
    Solver predictedSolver;    // to a tenth of the tolerance, so that its error stays under the reference's
    TubePairSolver pairSolver; // while the diodes keep their pattern
    Fused fused;
    bool fusedLoaded = false;               // whether the fused step holds the model's state
    std::array<float, 2> earlierCurrents{}; // the plate currents of the sample before the last
    TubePairSolver::Chord chord = TubePairSolver::noChord; // the last sample's inverse Newton step
    unsigned pattern = 0;                   // the diodes' conduction pattern of the last sample
    float shortStep = 0.0f;                 // a step of the plate currents short enough to take as it is
    OversampledBlock oversampler;
    const TubePowerAmpDesign* design = nullptr;
    float sampleRate = 0.0f;
    bool oversampling = false;
    float phase = 0.0f;
    float omega = 0.0f;
};

} // namespace QN::ZRB::FX::VN3
