#pragma once

#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/CurveLines.h"
#include "dsp/blocks/filters/ModalCircuitStep.h"
#include "dsp/blocks/filters/NewtonSolver3.h"
#include "dsp/blocks/filters/PortStateCircuitStep.h"
#include "dsp/blocks/filters/ShearedJunctionTable.h"
#include "dsp/blocks/filters/ShearedTableInverse.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/PreparedDesigns.h"
#include "dsp/effects/circuit/OversampledCircuitKernel.h"

#include <cstdint>
#include <utility>

// An octave-up fuzz pedal simulated as a chain of circuits at the processing rate:
//   1. the gain stage: an amplifier that saturates smoothly, so that the splitter swings far enough for
//      its rectifiers to conduct;
//   2. the octave circuit: a transistor phase splitter, capacitor-coupled to the gain stage and biased by
//      its own divider, whose collector and emitter drive two rectifier diodes into one load (the second
//      diode only with Octave-Up on), so that both half-waves add up an octave higher; the load feeds the
//      Distortion pot's network, the fuzz stage's input, whose shunt leg takes the more of the signal the
//      lower Distortion is set. Its transistor is a tabulated element of one port voltage (three
//      currents), the diodes one port each: three port voltages solved by Newton;
//   3. the tone circuit: a common-emitter fuzz stage (Ebers-Moll transistor) whose base sits on the
//      Distortion pot's network, driving through a coupling a tabulated clipping element with the Fat
//      capacitor and the Tone pot's two legs into the output node; its three port voltages solved by
//      Newton with the junctions' steps limited;
//   4. the output element, a curve from the tone circuit's output voltage to the current driving
//   5. the volume stage, a two-state filter set by Volume.
struct WendoOctaveKernel : OversampledCircuitKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.oversampling = true,
                                                                  .preparesKnobs = true};

    using Vector3 = QN::ZRB::TK::Vector3;
    using Matrix3 = QN::ZRB::TK::Matrix3;
    using OctaveCircuit = QN::ZRB::TK::CircuitModel<6, 2, 5, 3>; // inputs: 9 V supply, signal
    using ToneCircuit = QN::ZRB::TK::CircuitModel<7, 3, 3, 3>;   // inputs: 9 V, 4.3e-7 A, octave output

    // The octave circuit's port equations in the port voltages w: with the element currents i(w) and
    // v = p + K i, R = M (p - w) + (M K01) (i0, i1) + (i2, i3, i4) where M inverts K's columns 2 to 4.
    struct OctaveEquations
    {
        // Held in double, as the solves read them: the rest's by their own reads, the sample's by their
        // pieces' lines, the splitter's three currents in one read for each position of Octave-Up and the
        // diode's at both rectifiers' ports at once.
        QN::ZRB::TK::RoundedCurveTable curveDiode, curveI2, curveI0Off, curveI1Off, curveI0On, curveI1On;
        using Lanes = QN::ZRB::TK::CurveLines<4>::Lanes; // a lane a port or a splitter's current
        using Pair = QN::ZRB::TK::CurveLines<1>::Pair;   // a lane a rectifier
        QN::ZRB::TK::CurveLines<4> splitterOff, splitterOn;
        QN::ZRB::TK::CurveLines<1> diodeLines;
        bool octaveUp = true; // as the model's default, so that the first reset loads the matching rest
        Matrix3 portInverse{};
        Matrix3 negativeInverse{}; // -M, the Jacobian but for the currents' slopes
        std::array<std::array<double, 2>, 3> portCoupling{};
        // The columns of M and M K01, for the residual.
        std::array<Lanes, 3> inverseColumns{};
        std::array<Lanes, 2> couplingColumns{};
        Vector3 p{};                      // the predicted port voltages of the step
        Vector3 at{};                     // the last evaluated point
        std::array<double, 5> currents{}; // the element currents there
        // Each current's slope along its port voltage there: the splitter's three, the rectifiers' two.
        Lanes splitterSlopes{};
        Pair rectifierSlopes{};

        OctaveEquations();
        // M and M K01 from the discrete K; false, keeping the previous ones, when M does not exist.
        bool prepare(const double* k);
        void evaluate(const Vector3& w, Vector3& r, Matrix3& j);
        void evaluate(const Vector3& w, Vector3& r);
        // For a step that each port takes short or on one straight piece of every table it reads (exact
        // there): the currents moved along their slopes by it, and true; otherwise false, leaving them.
        bool takesUnevaluated(const Vector3& step);
    };

    // The tone circuit's equations in the port voltages w: with the element currents i(w) and v = p + K i,
    // R = i(w) - M (w - p) where M inverts K. Solved in voltages, which stay within a few volts while the
    // transistor's currents span decades.
    struct ToneEquations
    {
        QN::ZRB::TK::TransferCurveTable clipCurve;
        Matrix3 portInverse{};
        Vector3 p{};        // the predicted port voltages of the step
        Vector3 currents{}; // the element currents of the last evaluated point
        Vector3 slopes{};   // there: the two junctions' conductances and the clipping element's slope
        Vector3 shortStep{1e-4, 1e-4, 1e-4}; // the longest step taken unevaluated, volts per port

        ToneEquations();
        // M from the discrete K; false, keeping the previous one, when K is singular.
        bool prepare(const double* k);
        void evaluate(const Vector3& w, Vector3& r, Matrix3& j);
        void evaluate(const Vector3& w, Vector3& r);
        // For a step of the port voltages shorter than the circuit's short step: the currents moved along
        // their slopes by it, and true; otherwise false, leaving them alone.
        bool takesUnevaluated(const Vector3& step);
        // The share of a Newton step that keeps each junction and the clipping element within their
        // exponential's reach past the knee (taken without a line search).
        double stepShare(const Vector3& w, const Vector3& step) const;

        // While the base-collector junction is reverse-biased by more than 0.3 V its current is -Is to
        // 1e-19 A, and the circuit's blocks (the base-emitter port sees no clipping current, the clipping
        // port no emitter current) make the solve explicit: the base-emitter port is the forward junction
        // behind the resistance the port's row gives it, read from its table at the port's open
        // voltage; the clipping port, behind its own resistance, is read from the clipping element's
        // sheared table once the collector current is known; the base-collector port follows. Built from
        // the discrete K with its tables; solveDirect gives the port voltages and currents at p, or false
        // (leaving them) where a table does not reach or the junction is not reverse-biased so far.
        // Each table is built only when its resistance changes (Distortion moves the junction's, Tone and
        // Fat the clipping element's), and taken as prepared on the main thread where it was
        // (prepareDirect, for the K the knobs will give, once the tables are allocated); the junction's
        // is read from a copy of its own, which the sample loop reaches without a pointer.
        void buildDirect(const double* k);
        void prepareDirect(const double* k);
        bool solveDirect(Vector3& w);
        static constexpr int junctionPoints = 3001; // the junction over 0 V to 1.5 V, 0.5 mV apart
        static constexpr float clipReach = 16.0f;   // the clipping port's table, volts either side
        using JunctionTable = QN::ZRB::TK::ShearedJunctionTable<junctionPoints>;
        struct ClipTable
        {
            QN::ZRB::TK::ShearedTableInverse table; // the clipping element's current at its open voltage
            bool fits = false;                      // whether the clipping element's table was taken
        };
        JunctionTable junctionTable{}; // the tables in use
        const QN::ZRB::TK::ShearedTableInverse* clipTable = nullptr;
        bool direct = false; // whether the blocks allow the explicit solve
        double junctionOffset = 0.0, junctionResistance = 0.0, clipCollector = 0.0, clipOwn = 0.0;
        std::array<double, 3> collectorRow{}; // the base-collector port's row of K
        // Each table tagged with its resistance: the junction's series one, the clipping element's own.
        QN::ZRB::TK::PreparedDesigns<JunctionTable, double> junctionTables;
        QN::ZRB::TK::PreparedDesigns<ClipTable, double> clipTables;

    private:
        // The junction's series resistance in K, where K's blocks allow the explicit solve; else 0.
        static double directResistance(const double* k);
        void buildJunction(JunctionTable& table, double resistance) const;
        void fillClip(ClipTable& clip, double own) const;
    };

    // The octave step's second vector holds the three states that complete its coordinates: the port
    // coordinates' own columns (0 to 2), the signal input (6, 7) and the splitter's currents (8 to 10)
    // reach only the ports and the output, in the first.
    static constexpr uint64_t octaveEmpty = QN::ZRB::TK::emptyTerms(2, 1, {0, 1, 2, 6, 7, 8, 9, 10});

    float volume = 0.5f;
    float tone = 0.001f;
    float distortion = 0.5f;
    int32_t fat = 0;
    OctaveCircuit octaveCircuit;
    // The circuits' linear steps, built with their models and run from their states in every run. The tone
    // circuit's is carried in its modes (real and apart, as an RC network's), each of which steps from
    // itself alone; the octave circuit's two rectifier couplings share one time constant, so it is carried
    // in coordinates that hold its ports' and its output's rows, which fit two vectors where its states and
    // port lanes take three.
    QN::ZRB::TK::PortStateCircuitStep<6, 2, 5, 3, 0b01, octaveEmpty> octaveStep;
    OctaveEquations octaveEquations;
    QN::ZRB::TK::NewtonSolver3 octaveSolver;
    ToneCircuit toneCircuit;
    // The tone step's second vector holds its collector side's four modes (or states), which neither the
    // octave output's two columns (7, 8) nor the base-emitter junction's current (9) reach.
    static constexpr uint64_t toneEmpty = QN::ZRB::TK::emptyTerms(3, 1, {7, 8, 9});
    using ToneStep = QN::ZRB::TK::ModalCircuitStep<7, 3, 3, 3, 0b011, toneEmpty>;
    ToneStep toneStep;
    ToneEquations toneEquations;
    QN::ZRB::TK::NewtonSolver3 toneSolver;
    Vector3 previousPorts{}, previousTonePorts{};        // the solutions one sample before the last
    Vector3 olderTonePorts{};                            // and the tone circuit's two samples before it
    QN::ZRB::TK::StateSpaceFilter2dTwoInput volumeStage; // inputs: 9 V supply, output-element current
    QN::ZRB::TK::TransferCurveTable outputTable;

    WendoOctaveKernel() : OversampledCircuitKernel(true) {}

    void prepare();
    void release();
    void reset();
    void setSampleRate(float hz);
    void setOversampling(bool on);
    void setVolume(float value);
    void setTone(float value);
    void setDistortion(float value);
    void setOctaveUp(float on);
    void setFat(float on);
    // Main thread, before the knob input `set` receives x on the audio thread: the tone circuit's tables
    // and its step's modes for the knob values it will then have, so that the audio thread takes them as
    // built.
    void prepareKnob(void (WendoOctaveKernel::*set)(float), float x);
    void process(const float* in, float* out, int n);

    // The limited exponential of the transistor: exp(x) below 35, continued by its tangent above.
    static double limitedExp(double x, double& slope);

private:
    void updateOctaveCircuit();
    // The tone circuit's continuous blocks at Distortion r, Tone t and the Fat switch.
    static void writeToneCircuit(ToneCircuit& m, double r, double t, int32_t fatOn);
    void updateToneCircuit();
    void updateVolumeStage();
    void loadOperatingPoint(); // the rest, with no trend in the solutions
    void loadOctaveRest();     // each circuit's rest for the position of Octave-Up
    void loadToneRest();       // the tone circuit and the volume stage
    double solveTone(ToneStep::Carry& tone, Vector3& tonePorts);
    void runChain(float* samples, int n);

    // The main thread's own copy of the knobs the tone circuit's tables depend on (taken in prepare,
    // moved by prepareKnob) and the circuit it designs them from.
    struct ToneKnobs
    {
        float distortion, tone;
        int32_t fat;
        bool operator==(const ToneKnobs&) const = default;
    };
    ToneKnobs preparedKnobs{distortion, tone, fat};
    ToneCircuit preparedToneCircuit;
    // The tone step for the knobs and the processing rate it is built at: its modes found on the main
    // thread where prepareKnob prepared it.
    QN::ZRB::TK::PreparedDesigns<ToneStep, std::pair<ToneKnobs, double>> toneSteps;
};
