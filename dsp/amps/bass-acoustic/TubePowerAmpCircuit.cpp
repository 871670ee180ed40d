#include "dsp/amps/bass-acoustic/TubePowerAmpCircuit.h"

#include "dsp/amps/framework/MainsPhase.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

namespace
{
constexpr float mainsRadiansPerSecond = 314.15927f; // 2 pi 50 Hz
constexpr double residualTolerance = 2.5e-5;        // amperes, both plate currents

// The input shaper S: odd, monotone, slope 1 at 0, saturating towards +-0.6532; the point at 0.1 follows
// the cubic x - c x^3 through the point at 0.2, which holds the slope at 0 within 0.1% of 1.
constexpr CurveAnchor shaperAnchors[] = {{0.0, 0.0},      {0.1, 0.099921375}, {0.2, 0.199371},
                                         {0.5, 0.448732}, {1.0, 0.548297},    {2.0, 0.600167},
                                         {3.0, 0.624699}, {5.0, 0.653214}};

std::vector<float> inputShaperCurve()
{
    std::vector<CurveAnchor> anchors;
    for (auto it = std::rbegin(shaperAnchors); it != std::rend(shaperAnchors); ++it)
        if (it->x > 0.0) anchors.push_back({-it->x, -it->y});
    anchors.insert(anchors.end(), std::begin(shaperAnchors), std::end(shaperAnchors));
    const std::vector<double> values =
        monotoneCubic(anchors, uniformGrid(-5.0, 5.0, TubePowerAmpCircuit::shaperSize));
    return {values.begin(), values.end()};
}

PushPullCircuitLayout layoutOf(const std::array<double, 3>& diodeResistance, double tolerance)
{
    return {{0, 1, 2}, {0, 1, 2}, {3, 4}, diodeResistance, {tolerance, tolerance}, 1.0};
}

} // namespace

TubePowerAmpCircuit::TubePowerAmpCircuit(CircuitSolving solving)
    : solving(solving), solver(layoutOf({0.0, 0.0, 0.0}, residualTolerance)),
      predictedSolver(layoutOf({0.0, 0.0, 0.0}, 0.1 * residualTolerance))
{
}

TubePowerAmpCircuit::~TubePowerAmpCircuit()
{
    release();
}

void TubePowerAmpCircuit::prepare(const TubePowerAmpDesign& d)
{
    model.allocate();
    const auto& p = d.pentode;
    tubes.build(p[0], p[1], p[2], p[3], p[4]);
    const std::vector<float> curve = inputShaperCurve();
    shaper.setTable(curve.data(), shaperSize, -5.0f, 5.0f, 0.0f, 0.0f);
    select(d);
}

void TubePowerAmpCircuit::release()
{
    model.release();
    tubes.release();
    shaper.release();
}

void TubePowerAmpCircuit::select(const TubePowerAmpDesign& d)
{
    design = &d;
    solver.setDiodeResistance(d.diodeResistance);
    predictedSolver.setDiodeResistance(d.diodeResistance);
    pairSolver.setLaw(tubes, d.tubesPerSide);
    // A Newton step this short leaves a residual of the order of its square times the law's curvature,
    // far under the tolerance, so it is taken without evaluating the tubes again. Sides of more tubes
    // carry larger currents, whose steps from one sample to the next are longer: the short step grows by
    // a tenth for each tube past the first.
    shortStep = float(10.0 * residualTolerance * (0.9 + 0.1 * d.tubesPerSide));
    rebuild();
}

void TubePowerAmpCircuit::setSampleRate(float fs)
{
    sampleRate = fs;
    rebuild();
}

void TubePowerAmpCircuit::setOversampling(bool on)
{
    oversampling = on;
    rebuild();
}

void TubePowerAmpCircuit::rebuild()
{
    if (!isReady() || design == nullptr || sampleRate <= 0.0f) return;
    model.clearSystem();
    writeCircuitEntries(model, design->circuit);
    model.discretize(double(rate()));
    solver.prepare(model.K);
    predictedSolver.prepare(model.K);
    fused.build(model, {design->biasVoltage, design->supplyCurrent}, pairSolver.coordinates());
    pairSolver.prepare(predictedSolver, fused.portMatrix());
    fusedLoaded = false;
    chord = TubePairSolver::noChord;
    omega = mainsRadiansPerSecond / rate();
}

void TubePowerAmpCircuit::reset()
{
    oversampler.clear();
    setOperatingPoint();
}

void TubePowerAmpCircuit::setOperatingPoint()
{
    if (!isReady() || design == nullptr) return;
    const TubePowerAmpRest& rest = design->rest;
    const auto& u = rest.previousInputs;
    const auto& x = rest.state;
    model.load({x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11]},
               {u[0], u[1], u[2], u[3]}, {0.0, 0.0, 0.0, rest.plateCurrents[0], rest.plateCurrents[1]});
    phase = rest.mainsPhase;
    earlierCurrents = {float(rest.plateCurrents[0]), float(rest.plateCurrents[1])};
    pattern = 0;
    chord = TubePairSolver::noChord;
    fused.rebase(model);
    fusedLoaded = false;
}

std::array<double, 4> TubePowerAmpCircuit::fixedInputs() const
{
    return {0.0, design->biasVoltage, 0.0, design->supplyCurrent};
}

void TubePowerAmpCircuit::process(float* samples, int n, float* work)
{
    if (n < 1 || !isReady() || design == nullptr) return;
    oversampler.process(samples, work, n, oversampling ? 1 : 0,
                        [this](float* block, int count)
                        {
                            if (solving == CircuitSolving::reference)
                                runReference(block, count);
                            else
                                runPredicted(block, count);
                        });
}

// The drives of n samples, four at a time through the shaper where the design has it.
[[gnu::always_inline]] inline void TubePowerAmpCircuit::drives(const float* x, float* u, int n) const
{
    int k = 0;
    if (design->shaped)
        for (; k + 4 <= n; k += 4)
            TK::storeFloat4(u + k, design->inputScale * shaper.lookup(TK::loadFloat4(x + k)));
    for (; k < n; ++k)
        u[k] = drive(x[k]);
}

void TubePowerAmpCircuit::runReference(float* block, int count)
{
    Stepper s = model.stepper<0b1010u>(fixedInputs());
    for (int t = 0; t < count; ++t)
        block[t] = float(step(s, block[t]));
    model.keep(s);
}

// The fused step keeps the state from block to block, so that where blocks start does not change the
// samples; the model receives it after every block (and gives it only after a rest or a new circuit).
VANTOR_LATENCY_BOUND void TubePowerAmpCircuit::runPredicted(float* block, int count)
{
    if (!fusedLoaded)
    {
        fused.load(model);
        fusedLoaded = true;
    }
    // The drive and the mains of a run of samples are staged before its steps; a return to the rest
    // (which resets the mains phase) stages the samples after it again.
    for (int t = 0; t < count;)
    {
        const int m = std::min(count - t, Fused::chunk);
        std::array<float, Fused::chunk> u0, u2;
        drives(block + t, u0.data(), m);
        mainsValues(float(design->mainsPeak), phase, omega, u2.data(), m);
        fused.stage(u0.data(), u2.data(), m);
        Fused::Carry c = fused.carry();
        TubePairSolver::Chord inverse = chord; // in registers through the run
        int k = 0;
        bool running = true;
        while (running && k < m)
        {
            if (pattern == 0)
                k = runInPattern<0u>(c, inverse, k, m, block + t, running);
            else if (pattern == 1)
                k = runInPattern<1u>(c, inverse, k, m, block + t, running);
            else
                k = runInPattern<7u>(c, inverse, k, m, block + t, running);
        }
        if (running)
        {
            fused.store(c);
            chord = inverse;
        }
        t += running ? m : k + 1;
    }
    fused.keep(model);
}

// One sample: the prediction from the previous port currents, the five currents solved at the open port
// voltages, the state completed and the mains phase advanced. A state that left the numbers returns to
// the rest, the sample silent.
double TubePowerAmpCircuit::step(Stepper& s, float x)
{
    const std::array<double, 4> u{drive(x), design->biasVoltage, design->mainsPeak * std::sin(double(phase)),
                                  design->supplyCurrent};
    double y = 0.0;
    if (!solver.step(
            s, u, [this](const std::array<double, 7>& v) { return plateCurrents(v); }, y))
    {
        setOperatingPoint();
        s = model.stepper<0b1010u>(fixedInputs());
        y = 0.0;
    }
    advanceMainsPhase(phase, omega);
    return y;
}

// Staged samples k to m - 1 of the predicted solving in place while the diodes stay in the patterns of
// `conducting`: none apart, the supply's alone, or any other (all three may conduct), as one loop each
// so that the common first loop carries nothing of the others. Returns the sample to go on from; clears
// `running` at a sample whose state left the numbers and returned to the rest, the sample silent.
template <unsigned conducting>
[[gnu::always_inline]] inline int TubePowerAmpCircuit::runInPattern(Fused::Carry& c,
                                                                    TubePairSolver::Chord& inverse, int k,
                                                                    int m, float* samples, bool& running)
{
    const auto inPattern = [this] { return conducting == 7u ? pattern > 1 : pattern == conducting; };
    // With no diode conducting, the next sample's free rows do not wait for this sample's currents, so
    // they are worked out ahead of its solve, which they then overlap. (With a diode conducting they
    // would have to be kept in their partial sums until its current comes, which costs more than it
    // gains.) Each sample's rows are taken right after the last sample's solve, so that its currents go
    // into them at once.
    if constexpr (conducting == 0u)
    {
        if (k == m || !inPattern()) return k;
        std::array<Fused::Lanes, Fused::vectors> next = fused.freeRows<0u>(c, k);
        std::array<float, 7> open;
        fused.take(c, next, open);
        if (k + 1 < m) next = fused.freeRows<0u>(c, k + 1);
        while (true)
        {
            if (!predictedStep<conducting>(c, inverse, open, samples[k]))
            {
                running = false;
                return k;
            }
            if (++k == m || !inPattern()) return k;
            fused.take(c, next, open);
            if (k + 1 < m) next = fused.freeRows<0u>(c, k + 1);
        }
    }
    for (; k < m && inPattern(); ++k)
    {
        std::array<float, 7> open;
        fused.predict<conducting>(c, k, open);
        if (!predictedStep<conducting>(c, inverse, open, samples[k]))
        {
            running = false;
            break;
        }
    }
    return k;
}

// One staged sample of the predicted solving in place from its open port values, the currents solved with
// the diodes in their last pattern. False when the state left the numbers and returned to the rest, the
// sample silent.
template <unsigned conducting>
[[gnu::always_inline]] inline bool
TubePowerAmpCircuit::predictedStep(Fused::Carry& c, TubePairSolver::Chord& inverse,
                                   const std::array<float, 7>& open, float& sample)
{
    std::array<float, 5> currents;
    solveSample<conducting>(c, inverse, open, currents);
    sample = fused.complete(c, currents);
    if (Fused::finite(c, sample)) return true;
    setOperatingPoint();
    advanceMainsPhase(phase, omega); // the rest's phase was this sample's
    fused.load(model);
    fusedLoaded = true;
    sample = 0.0f;
    return false;
}

// Newton from the predicted plate currents on the port voltages of the fused step, with the diodes in
// their last pattern while it holds (only those in `conducting`, which holds that pattern's, can conduct).
template <unsigned conducting>
[[gnu::always_inline]] inline void
TubePowerAmpCircuit::solveSample(Fused::Carry& c, TubePairSolver::Chord& inverse,
                                 const std::array<float, 7>& open, std::array<float, 5>& currents)
{
    const std::array<float, 2> last = c.plate;
    const std::array<float, 2> start{2.0f * last[0] - earlierCurrents[0],
                                     2.0f * last[1] - earlierCurrents[1]};
    earlierCurrents = last;
    // The general solver reads the open values again from the rows, so that no copy of them has to be
    // kept in memory for it and the common path takes them from the registers.
    if (!pairSolver.solve<conducting>(open, start, shortStep, pattern, inverse, currents))
    {
        currents = solveInGeneral(Fused::openPorts(c), start);
        inverse = TubePairSolver::noChord; // the pattern may have changed
    }
}

// The sample's currents by the general solver, in double, the diodes trying the last pattern first, from
// the port voltages of the open values. The values come and go by value, so that the common path keeps
// them in registers.
[[gnu::noinline, gnu::cold]] std::array<float, 5>
TubePowerAmpCircuit::solveInGeneral(std::array<float, 7> open, std::array<float, 2> start)
{
    constexpr int restarts = 2;
    constexpr std::array<double, 2> shortStep{10.0 * residualTolerance, 10.0 * residualTolerance};
    const std::array<double, 7> p = pairSolver.voltages(open);
    const auto point = predictedSolver.solveFromPrediction(
        fused.portMatrix(), p, [this](const std::array<double, 7>& v) { return plateCurrents(v); },
        {start[0], start[1]}, shortStep, restarts, pattern);
    pattern = point.pattern;
    std::array<float, 5> currents;
    std::copy(point.i.begin(), point.i.end(), currents.begin());
    return currents;
}

TubeCurrents<7> TubePowerAmpCircuit::plateCurrents(const std::array<double, 7>& v) const
{
    TubeCurrents<7> out;
    const double n = design->tubesPerSide;
    constexpr int ports[2][3] = {{3, 4, 1}, {5, 6, 2}}; // plate, screen, grid of each side
    for (int side = 0; side < 2; ++side)
    {
        std::array<double, 3> gradient;
        const auto& q = ports[side];
        out.f[side] = n * pentode(v[q[0]], v[q[1]], v[q[2]], gradient);
        for (int k = 0; k < 3; ++k)
            out.gradient[side][q[k]] = n * gradient[k];
    }
    return out;
}

// I = 2/(pi kg1) E^ex atan(plate / kvb) with E = screen / a + grid + b, zero when the plate or E is not
// positive; the power and arctangent come from the tables, their slopes from the same segments.
[[gnu::always_inline]] inline double TubePowerAmpCircuit::pentode(double plate, double screen, double grid,
                                                                  std::array<double, 3>& gradient) const
{
    gradient = {0.0, 0.0, 0.0};
    if (!(plate > 0.0)) return 0.0;
    const double e = screen * double(tubes.invKp) + grid + double(tubes.mu);
    if (!(e > 0.0)) return 0.0;
    double powerSlope = 0.0, arctanSlope = 0.0;
    const double power = tubes.powerTable.lookupWithSlope(e, powerSlope);
    const double arctan = tubes.arctanTable.lookupWithSlope(plate * double(tubes.invKvb), arctanSlope);
    const double k = double(tubes.kg1Term);
    const double dE = k * powerSlope * arctan;
    gradient = {k * power * arctanSlope * double(tubes.invKvb), dE * double(tubes.invKp), dE};
    return k * power * arctan;
}

} // namespace QN::ZRB::FX::VN3
