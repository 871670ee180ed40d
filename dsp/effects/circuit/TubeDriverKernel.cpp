#include "dsp/effects/circuit/TubeDriverKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/AdjugateSolve4.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionSeriesSystem.h"
#include "dsp/blocks/units/NonFinite.h"
#include "dsp/blocks/units/SilenceUntilStill.h"

#include <algorithm>
#include <cmath>

// The circuit's sample loop carries more vectors than there are registers. Allocated with the loop's
// pressure weighed, it keeps fewer of them on the stack; left in the order written (not scheduled before
// allocation), the law's read a sample ahead starts as soon as the free rows give its arguments (a
// per-file choice: other code is left as it was).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("ira-loop-pressure")
#endif

namespace QN::ZRB::FX::VN3
{
namespace
{
using Quad = TubeDriverKernel::Quad;
using TK::Matrix4;
using TK::solveLinear4;

constexpr double gridOffset = 3.917e-8;                // the grid current at cut-off
constexpr float swingLow = -10.9f, swingHigh = 12.33f; // the drive stage's output swing
constexpr double negativeRail = -12.28, positiveRail = 12.5;
const float inputGain = TK::dbToGain(-12.0f);
constexpr double settleSeconds = 0.1; // far longer than the circuit takes to come to rest

inline double sumOf(const Quad& q)
{
    return (q[0] + q[1]) + (q[2] + q[3]);
}

float potLaw(float knob, float lower, float power)
{
    return std::pow(std::clamp(knob, lower, 0.999f), power);
}

// The drive stage's step with its four states in the lanes of one vector: y = C x + D u, then
// x = A x + B u, A by columns.
class DriveStep
{
public:
    explicit DriveStep(const TK::StateSpaceFilter4d::Stepper& st) : kept(st)
    {
        for (int r = 0; r < 4; ++r)
        {
            for (int j = 0; j < 4; ++j)
                a[size_t(j)][r] = st.a[size_t(r * 4 + j)];
            b[r] = st.bIn[size_t(r)];
            c[r] = st.cOut[size_t(r)];
            x[r] = st.s[size_t(r)];
        }
        d = st.dIn[0];
    }

    [[gnu::always_inline]] double step(double u)
    {
        const double y = d * u + sumOf(c * x);
        x = ((a[0] * x[0] + a[1] * x[1]) + (a[2] * x[2] + a[3] * x[3])) + b * u;
        return y;
    }

    // The stepper it came from with this one's state, for the filter to keep.
    TK::StateSpaceFilter4d::Stepper state() const
    {
        TK::StateSpaceFilter4d::Stepper st = kept;
        for (int r = 0; r < 4; ++r)
            st.s[size_t(r)] = x[r];
        return st;
    }

private:
    TK::StateSpaceFilter4d::Stepper kept;
    std::array<Quad, 4> a;
    Quad b, c, x;
    double d;
};

using Mask = decltype(Quad{} < Quad{});

// The drive stage's output clamped to its swing.
[[gnu::always_inline]] inline float swing(double y)
{
    const float x = float(y);
    return std::isnan(x) ? 0.0f : std::clamp(x, swingLow, swingHigh);
}

// Whether every lane of a mask is set.
[[gnu::always_inline]] inline bool all(const Mask& m)
{
    const Mask halves = m & __builtin_shufflevector(m, m, 2, 3, 0, 1);
    return (halves[0] & halves[1]) != 0;
}

// Which lanes of a step are shorter than limit; whether every one is.
[[gnu::always_inline]] inline Mask shorter(const Quad& step, double limit)
{
    return (step < limit) & (step > -limit);
}
[[gnu::always_inline]] inline bool allShorter(const Quad& step, double limit)
{
    return all(shorter(step, limit));
}

using Columns = std::array<Quad, 4>;

// The product of a matrix held by columns and x.
[[gnu::always_inline]] inline Quad product(const Columns& m, const Quad& x)
{
    return (m[0] * x[0] + m[1] * x[1]) + (m[2] * x[2] + m[3] * x[3]);
}

// The chord from the Jacobian m, its inverse's columns each the solve of a unit vector (the inlined
// solves share their minors and their division with the Newton step's); false where a solve fails. The
// law's residual r' = T r (Ik = Ig + Ip) steps the currents by -m^-1 T^-1 r', whose columns are those of
// -m^-1 with each triode's plate column taken from its grid column.
[[gnu::always_inline]] inline bool makeChord(const Matrix4& m, TubeDriverKernel::Chord& chord)
{
    Columns c;
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j)
    {
        Quad unit{};
        unit[j] = -1.0;
        if (!solveLinear4(m, unit, c[size_t(j)])) return false;
    }
    chord = {c[0] - c[1], c[1], c[2] - c[3], c[3]};
    return true;
}

// The residuals g(p + K w) - w of the two triodes' currents w and their Jacobian.
struct Residuals
{
    Quad r;
    Matrix4 jacobian;
    double squares = 0.0;

    [[gnu::always_inline]] void evaluate(const TriodeSolver& triodes, const ComposedTriodeLaw& law,
                                         const Quad& p, const TubeDriverKernel::PortMatrix& k, const Quad& w)
    {
        // The prediction p arrives last (the currents' start w is known before), so it is added last.
        evaluateAt(
            triodes, law,
            p + ((k.columns[0] * w[0] + k.columns[1] * w[1]) + (k.columns[2] * w[2] + k.columns[3] * w[3])),
            k, w);
    }

    // The same at the port voltages v of w.
    [[gnu::always_inline]] void evaluateAt(const TriodeSolver& triodes, const ComposedTriodeLaw& law,
                                           const Quad& v, const TubeDriverKernel::PortMatrix& k,
                                           const Quad& w)
    {
        const TriodeCurrents a = law.currents(triodes, v[0], v[1], gridOffset);
        const TriodeCurrents b = law.currents(triodes, v[2], v[3], gridOffset);
        r = Quad{a.grid, a.plate, b.grid, b.plate} - w;
        rowsOf(a, 0, k);
        rowsOf(b, 2, k);
        squares = sumOf(r * r);
    }

private:
    // Triode t's rows (grid g, plate g + 1): whole rows at once, the unit diagonal taken off after.
    [[gnu::always_inline]] void rowsOf(const TriodeCurrents& c, int g, const TubeDriverKernel::PortMatrix& k)
    {
        const int pl = g + 1;
        const double platePerVgk = c.cathodePerVgk - c.gridPerVgk;
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j)
        {
            jacobian[g][j] = c.gridPerVgk * k.rows[4 * g + j];
            jacobian[pl][j] = platePerVgk * k.rows[4 * g + j] + c.cathodePerVpk * k.rows[4 * pl + j];
        }
        jacobian[g][g] -= 1.0;
        jacobian[pl][pl] -= 1.0;
    }
};
} // namespace

float TubeDriverKernel::levelAndDriveLaw(float knob)
{
    return potLaw(knob, 0.001f, 3.2f);
}

float TubeDriverKernel::toneLaw(float knob)
{
    return potLaw(knob, 0.01f, 1.9888f);
}

void TubeDriverKernel::prepare()
{
    circuit.allocate();
    triodes.buildTables();
    law.build(triodes);
    driveNetwork.allocate();
    markPrepared();
}

void TubeDriverKernel::release()
{
    circuit.release();
    triodes.releaseTables();
    law.release();
    releaseBuffer();
    driveNetwork.release();
    setSampleRateValue(0.0f); // the networks are gone: the next rate rebuilds them
    markReleased();
}

// Every filter is cleared and the circuit returns to rest, so that a reset kernel plays as a fresh one:
// from the stored operating point the circuit settles on silence, and the shelf holds what it leaves.
void TubeDriverKernel::reset()
{
    clearConverters();
    inputRun.reset();
    shelfRun.reset();
    if (driveNetwork.isReady()) driveNetwork.resetState();
    if (!circuit.isReady()) return;
    loadTubeDriverRest(circuit);
    prediction.restart(Quad{circuit.i[0], circuit.i[1], circuit.i[2], circuit.i[3]});
    keptChord = noChord();
    if (!(sampleRate > 0.0f) || !driveNetwork.isReady()) return;
    const auto runStages = [this](float* x, int n) { runCircuit(x, n); };
    outputShelf.settle(TK::silenceUntilStill(runStages, int(settleSeconds * processingRate())));
    shelfRun.restart({outputShelf.s[0], outputShelf.s[1]});
}

void TubeDriverKernel::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    setSampleRateValue(fs);
    updateCircuit();
    updateDriveNetwork();
    float b[3], a[2];
    TK::designBiquadHighpass(b, a, 1.0f, 130.0f, 1.0f, fs);
    TK::BiquadSection inputHighpass;
    inputHighpass.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
    TK::designBiquadHighShelf(b, a, 1.0f, -3.5f, 8330.0f, 0.25f, fs);
    outputShelf.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
    TK::SectionSeries<2> input(inputGain);
    input.append(inputHighpass);
    inputRun.design(input.system());
    shelfRun.design(TK::sectionSeriesSystem(outputShelf));
    reset();
}

// Each pot rebuilds only what it is part of, and only when its value moved.
void TubeDriverKernel::setLevel(float knob)
{
    if (storeIfChanged(level, levelAndDriveLaw(knob))) updateCircuit();
}

void TubeDriverKernel::setDrive(float knob)
{
    if (storeIfChanged(drive, levelAndDriveLaw(knob))) updateDriveNetwork();
}

void TubeDriverKernel::setEqLow(float knob)
{
    if (storeIfChanged(eqLow, toneLaw(knob))) updateCircuit();
}

void TubeDriverKernel::setEqHi(float knob)
{
    if (storeIfChanged(eqHi, toneLaw(knob))) updateCircuit();
}

void TubeDriverKernel::updateCircuit()
{
    if (!circuit.isReady() || !(sampleRate > 0.0f)) return;
    writeTubeDriverCircuit(circuit, eqHi, eqLow, level);
    circuit.discretize(processingRate());
    // The network of resistors and capacitors has real, distinct modes at every setting; were they not
    // found, the step would run in the circuit's own state.
    step.build(circuit, {negativeRail, 0.0, positiveRail, 0.0});
    step.mapPorts(ComposedTriodeLaw::argumentMap());
    keptChord = noChord();
}

TubeDriverKernel::Chord TubeDriverKernel::noChord()
{
    Chord none;
    none.fill(Quad{} + NAN);
    return none;
}

// The drive stage: an amplifier whose feedback element is the Drive pot, with its input and output
// coupling networks.
void TubeDriverKernel::updateDriveNetwork()
{
    TK::StateSpaceFilter4d& f = driveNetwork;
    if (!f.isReady() || !(sampleRate > 0.0f)) return;
    const double d = drive;
    f.clearSystem();
    const double a[4][4] = {{-33.43381917558669, -0.00033410765853955, 0.0, -33.43348484073829},
                            {-6125368.265042745, (-1.0 - 0.003677683369257677 * d) * 16666.666666666668 / d,
                             0.0, -6125307.011972625},
                            {0.0, 0.0, -3030.3030303030305, 3030.3030303030305},
                            {0.0, 0.0, 2127659.574468085, -2148936.170212766}};
    const double b[4] = {0.0, 0.0, -3030.3030303030305, 2127659.574468085};
    const double c[4] = {7.3503684143664154e-9, 0.9999900000999725, 0.0, 7.350294911417301e-9};
    for (int r = 0; r < 4; ++r)
    {
        for (int col = 0; col < 4; ++col)
            f.a(r, col) = a[r][col];
        f.b(r) = b[r];
        f.c(r) = c[r];
    }
    f.discretize(processingRate());
    driveInModes = driveModes.build(f.stepper());
}

[[gnu::noinline]] void TubeDriverKernel::solveCurrents(const Quad& p, const PortMatrix& k, Quad& w) const
{
    constexpr double residualSquared = residualTolerance * residualTolerance;
    Residuals at, trial;
    at.evaluate(triodes, law, p, k, w);
    for (int iteration = 0; iteration < iterationLimit && !(at.squares < residualSquared); ++iteration)
    {
        Quad step;
        if (!solveLinear4(at.jacobian, -at.r, step)) return;
        // The merit 0.5 |r|^2 and its slope along the step, r^T J d.
        const double merit = 0.5 * at.squares;
        double slope = 0.0;
        for (int q = 0; q < 4; ++q)
            slope += at.r[q] * (at.jacobian[q][0] * step[0] + at.jacobian[q][1] * step[1] +
                                at.jacobian[q][2] * step[2] + at.jacobian[q][3] * step[3]);
        Quad next;
        bool failed = false;
        for (double lambda = 1.0;; lambda *= 0.5)
        {
            next = w + lambda * step;
            trial.evaluate(triodes, law, p, k, next);
            if (trial.squares < residualSquared || 0.5 * trial.squares <= merit + 0.001 * lambda * slope)
                break;
            if (lambda * 0.5 < 0.001)
            {
                failed = true;
                break;
            }
        }
        const double moved = sumOf((next - w) * (next - w)), size = sumOf(next * next);
        if (!std::isfinite(trial.squares)) return;
        w = next;
        at = trial;
        if (!failed && moved < std::max(absoluteStepTolerance * absoluteStepTolerance,
                                        relativeStepTolerance * relativeStepTolerance * size))
            return;
    }
}

// Every evaluation is followed by its step, so that a prediction already within the residual tolerance
// still lands on the law to the step's second order: accepted on the residual alone, the predictions'
// scatter within the tolerance would play as noise. The chord becomes this Jacobian's inverse.
bool TubeDriverKernel::solveInFull(const Quad& p, const PortMatrix& k, Quad& w, Chord& chord) const
{
    Residuals at;
    at.evaluate(triodes, law, p, k, w);
    Quad step;
    if (!solveLinear4(at.jacobian, -at.r, step) || !makeChord(at.jacobian, chord)) return false;
    w += step;
    return allShorter(step, firstShortStep) || solveOnward(p, k, at.squares, w);
}

// Kept out of the sample loop, as is the reference: few samples take it, and inlined it would crowd the
// loop's registers.
[[gnu::noinline]] bool TubeDriverKernel::solveOnward(const Quad& p, const PortMatrix& k, double before,
                                                     Quad& w) const
{
    constexpr int evaluations = 2;
    Residuals at;
    for (int e = 1;; ++e)
    {
        at.evaluate(triodes, law, p, k, w);
        if (!(at.squares < before)) return false;
        Quad step;
        if (!solveLinear4(at.jacobian, -at.r, step)) return false;
        w += step;
        if (allShorter(step, shortStep)) return true;
        if (e == evaluations) return false;
        before = at.squares;
    }
}

// The drive stage runs over the whole run before the circuit, in its modes where it has them, four
// samples at a time: then four samples' step waits on one multiply-add, and the circuit's loop holds the
// circuit alone.
VANTOR_LATENCY_BOUND void TubeDriverKernel::runDrive(float* samples, int n)
{
    if (driveInModes)
    {
        using Modes = decltype(driveModes);
        Modes::Run run(driveModes, driveNetwork);
        int t = 0;
        for (; t + 4 <= n; t += 4)
        {
            using Lanes = Modes::Lanes;
            Lanes y;
            run.block(Lanes{samples[t], samples[t + 1], samples[t + 2], samples[t + 3]}, y);
            for (int k = 0; k < 4; ++k)
                samples[t + k] = swing(y[k]);
        }
        for (; t < n; ++t)
            samples[t] = swing(run.step(double(samples[t])));
        run.keep(driveNetwork);
        return;
    }
    DriveStep run(driveNetwork.stepper());
    for (int t = 0; t < n; ++t)
        samples[t] = swing(run.step(double(samples[t])));
    driveNetwork.keep(run.state());
}

template <CircuitSolving Solving, bool inModes>
VANTOR_LATENCY_BOUND void TubeDriverKernel::runCircuitSolving(float* samples, int n)
{
    if (n <= 0) return;
    runDrive(samples, n);
    PortMatrix k;
    for (int q = 0; q < 16; ++q)
    {
        k.rows[size_t(q)] = circuit.K[q];
        k.columns[size_t(q % 4)][q / 4] = circuit.K[q];
    }
    for (int j = 0; j < 4; ++j)
    {
        k.argumentColumns[size_t(j)] = ComposedTriodeLaw::argumentsOf(k.columns[size_t(j)]);
        k.predictedArguments[size_t(j)] = step.portColumn(j) + 3.0 * k.argumentColumns[size_t(j)];
    }
    auto c = step.carry(circuit);
    const Quad gridOffsets{gridOffset, 0.0, gridOffset, 0.0};
    double u = samples[0];
    auto free = step.freeRowsIn<inModes>(c.rows, {u}, c.uPrev);
    // The law's arguments at the prediction's port voltages p + K w are linear in the last three samples'
    // currents: their products with the newest currents are formed once a sample, and their history is
    // carried. K's part of the next sample's arguments does not wait for the last sample's currents, and
    // takes K's products of the two before; the rest is their share at those currents' prediction, with
    // the history of the prediction itself. The run's history is kept in locals, free of the kernel's
    // memory, and stored back after it.
    const auto productsBy = [](const Columns& m) { return [&m](const Quad& i) { return product(m, i); }; };
    LaneCurrentPrediction<Quad> currents = prediction,
                                predictedArguments = prediction.mapped(productsBy(k.predictedArguments));
    Quad kLast = product(k.argumentColumns, currents.last());
    // The law is read a sample ahead, at the estimate of the next sample's arguments that does not wait
    // for this sample's step; the arguments then move from it by that step's share, and the law along the
    // estimate's piece. Where they stay within that piece the read is the law's at the arguments; past
    // its end the piece is carried on straight, no further than carriedReach.
    Quad atPrediction = product(k.predictedArguments, c.i); // the arguments' share at the prediction
    Quad estimate, estimateSlopes;
    Quad estimateLaw = law.lawCurrentsAt(free[0], product(k.argumentColumns, currents.ahead()) + atPrediction,
                                         estimate, estimateSlopes);
    // The step's columns that take the last sample's currents to this sample's port voltages.
    Columns stepColumns;
    for (int j = 0; j < 4; ++j)
        stepColumns[size_t(j)] = step.portColumn(j);
    for (int t = 0; t < n; ++t)
    {
        // The chord's path does not read this sample's port voltages: a sample solved in full forms them
        // from its free rows and the last sample's currents, off the other samples' path.
        const Quad freeArguments = free[0];
        if constexpr (Solving == CircuitSolving::predicted)
            c.rows = step.takeBeyondPorts(free, c.i);
        else
            c.rows = step.take(free, c.i);
        // The next sample's free rows wait only for this sample's rows, not for its currents.
        double next = 0.0;
        if (t + 1 < n)
        {
            next = samples[t + 1];
            free = step.freeRowsIn<inModes>(c.rows, {next}, {u});
        }
        if constexpr (Solving == CircuitSolving::predicted)
        {
            // The arguments' move from the estimate: the last sample's currents' share, less their
            // prediction's.
            const Quad lastShare = product(k.predictedArguments, c.i);
            const Quad moved = lastShare - atPrediction;
            atPrediction = predictedArguments.next(lastShare);
            const Quad kNow = product(k.argumentColumns, c.i), kAhead = kLast - 3.0 * kNow;
            kLast = kNow;
            Quad w = currents.next(c.i);
            const Quad arguments = estimate + moved;
            const Mask readable =
                law.inRange(estimate) & law.inRange(arguments) & shorter(moved, carriedReach);
            // The law's residual at the prediction, and the chord's step from it, kept where every
            // current's is shorter than chordStep: it then differs from Newton's by the Jacobian's
            // relative change since the chord's solve times a step that short.
            const Quad r =
                (estimateLaw + estimateSlopes * moved) - (ComposedTriodeLaw::lawCurrentsOf(w) - gridOffsets);
            const Quad through = product(keptChord, r);
            estimateLaw = law.lawCurrentsAt(free[0], kAhead + atPrediction, estimate, estimateSlopes);
            if (all(readable & shorter(through, chordStep)))
                c.i = w + through;
            else
            {
                const Quad p = ComposedTriodeLaw::portsOf(freeArguments + product(stepColumns, c.i));
                if (solveInFull(p, k, w, keptChord))
                    c.i = w;
                else
                    solveCurrents(p, k, c.i);
            }
        }
        else
            solveCurrents(ComposedTriodeLaw::portsOf(c.rows[0]), k, c.i);
        samples[t] = float(step.outputInLanes(c.rows, c.i));
        c.uPrev = {u};
        u = next;
    }
    step.keep(c, circuit);
    prediction = currents;
}

void TubeDriverKernel::runCircuit(float* samples, int n)
{
    const bool inModes = step.stepsStatesApart();
    if (solving == CircuitSolving::predicted)
        inModes ? runCircuitSolving<CircuitSolving::predicted, true>(samples, n)
                : runCircuitSolving<CircuitSolving::predicted, false>(samples, n);
    else
        inModes ? runCircuitSolving<CircuitSolving::reference, true>(samples, n)
                : runCircuitSolving<CircuitSolving::reference, false>(samples, n);
}

void TubeDriverKernel::process(const float* in, float* out, int n)
{
    if (n <= 0 || !prepared) return;
    inputRun.process(in, out, n);
    runOversampled(out, n, [this](float* samples, int count) { runCircuit(samples, count); });
    shelfRun.process(out, out, n);
    if (!circuit.stateIsFinite() || !driveNetwork.stateIsFinite())
    {
        reset();
        TK::replaceNonFinite(out, size_t(n));
    }
}

} // namespace QN::ZRB::FX::VN3
