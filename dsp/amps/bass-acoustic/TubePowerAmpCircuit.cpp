#include "dsp/amps/bass-acoustic/TubePowerAmpCircuit.h"

#include "dsp/amps/framework/MainsPhase.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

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

PushPullCircuitLayout layoutOf(const std::array<double, 3>& diodeResistance)
{
    return {{0, 1, 2}, {0, 1, 2}, {3, 4}, diodeResistance, {residualTolerance, residualTolerance}, 1.0};
}
} // namespace

TubePowerAmpCircuit::TubePowerAmpCircuit() : solver(layoutOf({0.0, 0.0, 0.0})) {}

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
}

std::array<double, 4> TubePowerAmpCircuit::fixedInputs() const
{
    return {0.0, design->biasVoltage, 0.0, design->supplyCurrent};
}

float TubePowerAmpCircuit::drive(float x) const
{
    if (design->shaped) return design->inputScale * shaper.lookup(x);
    const float limit = design->inputLimit;
    return x > limit ? limit : (x > -limit ? x : -limit); // NaN gives -limit
}

void TubePowerAmpCircuit::process(float* samples, int n, float* work)
{
    if (n < 1 || !isReady() || design == nullptr) return;
    oversampler.process(samples, work, n, oversampling ? 1 : 0,
                        [this](float* block, int count)
                        {
                            Stepper s = model.stepper<0b1010u>(fixedInputs());
                            for (int t = 0; t < count; ++t)
                                block[t] = float(step(s, block[t]));
                            model.keep(s);
                        });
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
double TubePowerAmpCircuit::pentode(double plate, double screen, double grid,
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
