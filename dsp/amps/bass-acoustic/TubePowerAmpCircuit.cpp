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

// The model as the fused step reads and writes it, its inputs in the order (u0, u2, u1, u3): the drive
// and the mains move, the bias and the supply load hold. The state and the currents are the model's own.
struct MovingInputsFirst
{
    static constexpr int order[4] = {0, 2, 1, 3};
    static constexpr int N = TubePowerAmpCircuit::Model::order;
    static constexpr int ports = TubePowerAmpCircuit::Model::ports;

    explicit MovingInputsFirst(TubePowerAmpCircuit::Model& m)
        : Ad(m.Ad), Cd(m.Cd), D(m.D), Co(m.Co), Fo(m.Fo), K(m.K), x(m.x), i(m.i), model(m)
    {
        for (int k = 0; k < 4; ++k)
        {
            const int from = order[k];
            for (int r = 0; r < N; ++r)
                Bd[r * 4 + k] = m.Bd[r * 4 + from];
            for (int q = 0; q < ports; ++q)
                E[q * 4 + k] = m.E[q * 4 + from];
            Do[k] = m.Do[from];
            uPrev[k] = m.uPrev[from];
        }
    }
    // The previous inputs the fused step wrote back into the model.
    void writeBack() const
    {
        for (int k = 0; k < 4; ++k)
            model.uPrev[order[k]] = uPrev[k];
    }

    const double *Ad, *Cd, *D, *Co, *Fo, *K;
    double *x, *i;
    double Bd[N * 4], E[ports * 4], Do[4], uPrev[4];
    TubePowerAmpCircuit::Model& model;
};
} // namespace

TubePowerAmpCircuit::TubePowerAmpCircuit(CircuitSolving solving)
    : solving(solving), solver(layoutOf({0.0, 0.0, 0.0}, residualTolerance)),
      predictedSolver(layoutOf({0.0, 0.0, 0.0}, 0.1 * residualTolerance)),
      patternSolver(layoutOf({0.0, 0.0, 0.0}, 0.1 * residualTolerance), {3, 4, 1, 5, 6, 2})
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
    patternSolver.setDiodeResistance(d.diodeResistance);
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
    patternSolver.prepare(model.K);
    fused.build(MovingInputsFirst(model), {design->biasVoltage, design->supplyCurrent});
    fusedLoaded = false;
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
    earlierCurrents = rest.plateCurrents;
    pattern = 0;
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

void TubePowerAmpCircuit::runReference(float* block, int count)
{
    Stepper s = model.stepper<0b1010u>(fixedInputs());
    for (int t = 0; t < count; ++t)
        block[t] = float(step(s, block[t]));
    model.keep(s);
}

// The fused step keeps the state from block to block, so that where blocks start does not change the
// samples; the model receives it after every block (and gives it only after a rest or a new circuit).
VANTOR_SIMD_KERNEL [[gnu::flatten]] void TubePowerAmpCircuit::runPredicted(float* block, int count)
{
    if (!fusedLoaded)
    {
        fused.load(MovingInputsFirst(model));
        fusedLoaded = true;
    }
    for (int t = 0; t < count; ++t)
        block[t] = float(predictedStep(block[t]));
    MovingInputsFirst view(model);
    fused.keep(view);
    view.writeBack();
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

// One sample of the predicted solving: Newton from the predicted plate currents on the port voltages of
// the fused step, with the diodes in their last pattern while it holds.
[[gnu::always_inline]] inline double TubePowerAmpCircuit::predictedStep(float x)
{
    std::array<float, 7> open;
    fused.predict(drive(x), float(design->mainsPeak) * mainsSine(phase), open);
    const std::array<double, 2> last{fused.current(3), fused.current(4)};
    const std::array<double, 2> start{2.0 * last[0] - earlierCurrents[0], 2.0 * last[1] - earlierCurrents[1]};
    earlierCurrents = last;
    constexpr int restarts = 2;
    // A Newton step this short leaves a residual of the order of its square times the law's curvature,
    // far under the tolerance, so it is taken without evaluating the tubes again.
    constexpr std::array<double, 2> shortStep{10.0 * residualTolerance, 10.0 * residualTolerance};
    const auto tubesAt = [this](const std::array<double, 7>& v) { return plateCurrents(v); };
    std::array<double, 5> i;
    const double n = design->tubesPerSide;
    const auto tube =
        [this, n](int, double plate, double screen, double grid, std::array<double, 3>& gradient)
    {
        const double current = n * pentode(plate, screen, grid, gradient);
        gradient = {n * gradient[0], n * gradient[1], n * gradient[2]};
        return current;
    };
    if (!patternSolver.solve(open, tube, start, shortStep, pattern, i))
    {
        std::array<double, 7> p;
        std::copy(open.begin(), open.end(), p.begin());
        const auto point = predictedSolver.solveFromPrediction(fused.portMatrix(), p, tubesAt, start,
                                                               shortStep, restarts, pattern);
        pattern = point.pattern;
        i = point.i;
    }
    std::array<float, 5> currents;
    std::copy(i.begin(), i.end(), currents.begin());
    double y = fused.complete(currents);
    if (!fused.finite(y))
    {
        setOperatingPoint();
        fused.load(MovingInputsFirst(model));
        fusedLoaded = true;
        y = 0.0;
    }
    advanceMainsPhase(phase, omega);
    return y;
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
