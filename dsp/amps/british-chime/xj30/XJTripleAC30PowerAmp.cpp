#include "dsp/amps/british-chime/xj30/XJTripleAC30PowerAmp.h"

#include "dsp/amps/framework/MainsPhase.h"
#include "dsp/amps/framework/StoredCurve.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float mainsRadiansPerSecond = 314.15927f; // 2 pi 50 Hz
constexpr double mainsPeak = 525.0;
constexpr double loadSupply = 332.0;
constexpr double tubesPerSide = 2.0;
constexpr double tolerance = 5.38e-5; // amperes, both plate currents
constexpr std::array<double, 3> diodeResistance{33.0, 500.0, 500.0}; // supply, grid A, grid B
constexpr int restarts = 2;

// The drive into the grids: nearly odd, saturating, slope 0.975 at 0.
constexpr CurveAnchor drivePoints[] = {{-5, -2.23292}, {-4, -2.228}, {-3, -2.163}, {-2, -1.748}, {-1, -0.951},
                                       {-0.2, -0.195}, {0, 0},       {0.2, 0.195}, {1, 0.958},   {2, 1.783},
                                       {3, 2.254},     {4, 2.365},   {5, 2.40513}};
constexpr StoredCurve driveStoredCurve{1001, -5.0f, 5.0f, 0.0f, 0.0f, drivePoints};

// The elements.
struct Elements
{
    double couplingC = 47e-9, sourceR = 10e3, gridLeakR = 220e3;
    std::array<double, 2> gridDrive{-5.5825644, 5.5934515}; // the drive's share of each grid voltage
    double cathodeR = 125.0, cathodeC = 96e-6;
    double reservoirC = 47e-6, chokeL = 7.0, chokeR = 80.0, supplyC = 33e-6, loadR = 22e3;
    double coreR = 30e3, magnetisingL = 30.0, turns = 0.0956; // turns: secondary over half the primary
    double coilR = 8.0, coilL = 0.5e-3, motionalR = 40.0, motionalL = 20e-3, motionalC = 127e-6;
};
constexpr Elements elements{};

enum State
{
    couplingA,
    couplingB,
    cathodeA,
    cathodeB,
    reservoir,
    choke,
    supply,
    magnetising,
    coil,
    motionalV,
    motionalI
};

// Writes dx/dt = A x + B u + C i, V = D x + E u + F i and y = Co x + Fo i of the circuit.
void writeCircuit(XJTripleAC30PowerAmp::Model& m)
{
    const Elements& el = elements;
    const double series = el.sourceR + el.gridLeakR;
    const double k = el.gridLeakR / series, parallel = el.sourceR * el.gridLeakR / series;
    for (int s = 0; s < 2; ++s)
    {
        const int cc = couplingA + s, kk = cathodeA + s, grid = 1 + s, plate = 3 + s;
        const double g = el.gridDrive[size_t(s)] / k;
        m.a(cc, cc) = -1.0 / (series * el.couplingC);
        m.b(cc, 0) = g / (series * el.couplingC);
        m.c(cc, grid) = k / el.couplingC;
        m.a(kk, kk) = -1.0 / (el.cathodeR * el.cathodeC);
        m.c(kk, grid) = 1.0 / el.cathodeC;
        m.c(kk, plate) = 1.0 / el.cathodeC;
        m.d(grid, cc) = -k;
        m.d(grid, kk) = -1.0;
        m.e(grid, 0) = k * g;
        m.f(grid, grid) = -parallel;
        m.c(supply, plate) = -1.0 / el.supplyC; // both plates draw from the supply through the centre tap
    }
    m.e(0, 1) = 1.0;
    m.d(0, reservoir) = -1.0;
    m.c(reservoir, 0) = 1.0 / el.reservoirC;
    m.a(reservoir, choke) = -1.0 / el.reservoirC;
    m.a(choke, reservoir) = 1.0 / el.chokeL;
    m.a(choke, supply) = -1.0 / el.chokeL;
    m.a(choke, choke) = -el.chokeR / el.chokeL;
    m.a(supply, choke) = 1.0 / el.supplyC;
    m.a(supply, supply) = -1.0 / (el.loadR * el.supplyC);
    m.b(supply, 2) = 1.0 / (el.loadR * el.supplyC);

    // Half the primary's voltage, v = h.x + hi.(i3, i4): the plates' difference current less the
    // magnetising and the reflected speaker currents, through the core loss.
    const double hM = -el.coreR / 2.0, hS = -el.coreR * el.turns / 4.0, hI = el.coreR / 4.0;
    m.a(magnetising, magnetising) = 2.0 * hM / el.magnetisingL;
    m.a(magnetising, coil) = 2.0 * hS / el.magnetisingL;
    m.c(magnetising, 3) = 2.0 * hI / el.magnetisingL;
    m.c(magnetising, 4) = -2.0 * hI / el.magnetisingL;
    m.a(coil, magnetising) = el.turns * hM / el.coilL;
    m.a(coil, coil) = (el.turns * hS - el.coilR) / el.coilL;
    m.a(coil, motionalV) = -1.0 / el.coilL;
    m.c(coil, 3) = el.turns * hI / el.coilL;
    m.c(coil, 4) = -el.turns * hI / el.coilL;
    m.a(motionalV, coil) = 1.0 / el.motionalC;
    m.a(motionalV, motionalV) = -1.0 / (el.motionalR * el.motionalC);
    m.a(motionalV, motionalI) = -1.0 / el.motionalC;
    m.a(motionalI, motionalV) = 1.0 / el.motionalL;

    // Plate A sits half a primary below the supply, plate B above it; the screens at the supply.
    for (int s = 0; s < 2; ++s)
    {
        const int platePort = 3 + 2 * s, screenPort = 4 + 2 * s, kk = cathodeA + s;
        const double sign = s == 0 ? -1.0 : 1.0;
        m.d(platePort, supply) = 1.0;
        m.d(platePort, kk) = -1.0;
        m.d(platePort, magnetising) = sign * hM;
        m.d(platePort, coil) = sign * hS;
        m.f(platePort, 3) = sign * hI;
        m.f(platePort, 4) = -sign * hI;
        m.d(screenPort, supply) = 1.0;
        m.d(screenPort, kk) = -1.0;
    }
    // The speaker voltage: the secondary's.
    m.Co[magnetising] = el.turns * hM;
    m.Co[coil] = el.turns * hS;
    m.Fo[3] = el.turns * hI;
    m.Fo[4] = -el.turns * hI;
}

PushPullCircuitLayout layout()
{
    return {{0, 1, 2}, {0, 1, 2}, {3, 4}, diodeResistance, {tolerance, tolerance}, 1.0};
}

// Where the circuit idles, near enough for its supply to settle within the run that finds the rest.
constexpr XJTripleAC30PowerAmp::Rest estimate{
    {0, 0, 16, 16, 500, 0.27, 470, 0, 0, 0, 0}, {0, 0, loadSupply, 0}, {0, 0, 0, 0.13, 0.13}, 0.0f};
} // namespace

XJTripleAC30PowerAmp::XJTripleAC30PowerAmp(Solving solving) : solving(solving), solver(layout()) {}

void XJTripleAC30PowerAmp::prepare()
{
    model.allocate();
    tubes.build(21.31583f, 0.96114f, 1.3176f, 175.67065f, 15.08208f);
    loadStoredCurve(driveCurve, driveStoredCurve);
    ready = true;
    if (sampleRate > 0.0f) setSampleRate(sampleRate);
}

void XJTripleAC30PowerAmp::release()
{
    model.release();
    tubes.release();
    driveCurve.release();
    ready = false;
}

void XJTripleAC30PowerAmp::setSampleRate(float fs)
{
    sampleRate = fs;
    if (!ready) return;
    design(double(fs));
    reset();
}

// The circuit is stepped with the trapezoidal rule at twice the rate it runs at.
void XJTripleAC30PowerAmp::design(double rate)
{
    model.clearSystem();
    writeCircuit(model);
    model.discretize(2.0 * rate);
    solver.prepare(model.K);
    portSolve.prepare(model.K, diodeResistance);
    linear.build(model, {loadSupply, 0.0});
    phaseStep = mainsRadiansPerSecond / float(rate);
}

void XJTripleAC30PowerAmp::reset()
{
    if (!ready) return;
    const Rest& r = rest();
    const auto& x = r.state;
    const auto& u = r.previousInputs;
    const auto& i = r.currents;
    model.load({x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10]}, {u[0], u[1], u[2], u[3]},
               {i[0], i[1], i[2], i[3], i[4]});
    linear.rebase(model);
    phase = r.mainsPhase;
    before = earlier = {i[3], i[4]};
    pattern = 0;
}

const XJTripleAC30PowerAmp::Rest& XJTripleAC30PowerAmp::rest()
{
    static const Rest found = []
    {
        constexpr float rate = 48000.0f;
        XJTripleAC30PowerAmp amp(Solving::reference);
        amp.model.allocate();
        amp.tubes.build(21.31583f, 0.96114f, 1.3176f, 175.67065f, 15.08208f);
        loadStoredCurve(amp.driveCurve, driveStoredCurve);
        amp.design(double(rate));
        const auto& x = estimate.state;
        amp.model.load({x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10]},
                       {0.0, 0.0, loadSupply, 0.0}, {0.0, 0.0, 0.0, 0.13, 0.13});
        amp.before = amp.earlier = {0.13, 0.13};
        amp.ready = true;
        std::array<float, 480> silence{};
        for (int t = 0; t < 300; ++t) // three seconds
        {
            silence.fill(0.0f);
            amp.process(silence.data(), int(silence.size()));
        }
        Rest r{};
        for (int k = 0; k < 11; ++k)
            r.state[size_t(k)] = amp.model.x[k];
        for (int k = 0; k < 4; ++k)
            r.previousInputs[size_t(k)] = amp.model.uPrev[k];
        for (int k = 0; k < 5; ++k)
            r.currents[size_t(k)] = amp.model.i[k];
        r.mainsPhase = amp.phase;
        return r;
    }();
    return found;
}

void XJTripleAC30PowerAmp::process(float* samples, int n)
{
    if (!ready || n < 1) return;
    if (solving == Solving::reduced)
    {
        linear.load(model);
        for (int t = 0; t < n; ++t)
            samples[t] = float(reducedStep(samples[t]));
        linear.keep(model);
        return;
    }
    Stepper s = model.stepper<0b1100u>({0.0, 0.0, loadSupply, 0.0});
    for (int t = 0; t < n; ++t)
        samples[t] = float(step(s, samples[t]));
    model.keep(s);
}

// The tube currents extrapolated quadratically over the last three samples.
std::array<double, 2> XJTripleAC30PowerAmp::predictedStart(const std::array<double, 2>& last)
{
    const std::array<double, 2> start{3.0 * (last[0] - before[0]) + earlier[0],
                                      3.0 * (last[1] - before[1]) + earlier[1]};
    earlier = before;
    before = last;
    return start;
}

// One sample as step() does, the linear part in single precision by blocks and the currents solved over the
// tube currents alone; a sample that solve does not settle takes the reference's damped solve.
double XJTripleAC30PowerAmp::reducedStep(float x)
{
    std::array<double, Model::ports> vOpen;
    linear.predict(drive(x), float(mainsPeak) * mainsSine(phase), vOpen);
    const std::array<double, 2> start = predictedStart({linear.current(3), linear.current(4)});
    constexpr std::array<double, 2> limits{tolerance, tolerance};
    const auto law = [this](double grid, double plate, double screen) { return sideCurrent(grid, plate, screen); };
    std::array<double, 5> i;
    if (!portSolve.solve(vOpen, start, limits, limits, pattern, law, i))
    {
        const auto laws = [this](const std::array<double, 7>& v) { return plateCurrents(v); };
        const auto point =
            solver.solveFromPrediction(linear.portMatrix(), vOpen, laws, start, limits, restarts, pattern);
        pattern = point.pattern;
        i = point.i;
    }
    double y = linear.complete(i);
    if (!linear.finite(float(y)))
    {
        reset();
        linear.load(model);
        y = 0.0;
    }
    advanceMainsPhase(phase, phaseStep);
    return y;
}

// One sample: the prediction from the previous currents, the port currents solved from the tube currents
// extrapolated quadratically over the last three samples (close enough that most samples need one
// evaluation of the laws), the state completed. A state that left the numbers returns to the rest, the
// sample silent.
double XJTripleAC30PowerAmp::step(Stepper& s, float x)
{
    const std::array<double, 4> u{double(drive(x)), mainsPeak * double(mainsSine(phase)), loadSupply, 0.0};
    std::array<double, Model::order> next;
    std::array<double, Model::ports> vOpen;
    s.predict(u, next, vOpen);
    const std::array<double, 2> start = predictedStart({s.i[3], s.i[4]});
    const auto laws = [this](const std::array<double, 7>& v) { return plateCurrents(v); };
    const auto point =
        solver.solveFromPrediction(s.k, vOpen, laws, start, {tolerance, tolerance}, restarts, pattern);
    pattern = point.pattern;
    std::copy(point.i.begin(), point.i.end(), s.i.begin());
    double y = s.complete(next, u);
    double check = y;
    for (double value : s.z)
        check += value;
    if (!std::isfinite(check))
    {
        reset();
        s = model.stepper<0b1100u>({0.0, 0.0, loadSupply, 0.0});
        y = 0.0;
    }
    advanceMainsPhase(phase, phaseStep);
    return y;
}

// Two pentodes: I = 2/(pi kg1) E^ex atan(plate / kvb) per tube with E = grid + screen / kp + mu, none
// while the plate or E is not positive; the slopes from those of the table segments read.
inline XJSideCurrent XJTripleAC30PowerAmp::sideCurrent(double grid, double plate, double screen) const
{
    XJSideCurrent out;
    const double e = grid + screen * double(tubes.invKp) + double(tubes.mu);
    const double p = plate * double(tubes.invKvb);
    if (!(plate > 0.0 && e > 0.0)) return out;
    double powerSlope = 0.0, arctanSlope = 0.0;
    const double power = tubes.powerTable.lookupWithSlope(e, powerSlope);
    const double arctan = tubes.arctanTable.lookupWithSlope(p, arctanSlope);
    const double scale = tubesPerSide * double(tubes.kg1Term);
    out.f = scale * power * arctan;
    out.grid = scale * powerSlope * arctan;
    out.screen = out.grid * double(tubes.invKp);
    out.plate = scale * power * arctanSlope * double(tubes.invKvb);
    return out;
}

// Each side's law over the grid, plate and screen ports.
TubeCurrents<7> XJTripleAC30PowerAmp::plateCurrents(const std::array<double, 7>& v) const
{
    TubeCurrents<7> out;
    for (int side = 0; side < 2; ++side)
    {
        const int grid = 1 + side, plate = 3 + 2 * side, screen = 4 + 2 * side;
        const XJSideCurrent c = sideCurrent(v[size_t(grid)], v[size_t(plate)], v[size_t(screen)]);
        auto& g = out.gradient[size_t(side)];
        out.f[size_t(side)] = c.f;
        g[size_t(grid)] = c.grid;
        g[size_t(screen)] = c.screen;
        g[size_t(plate)] = c.plate;
    }
    return out;
}

} // namespace QN::ZRB::FX::VN3
