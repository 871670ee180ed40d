#include "dsp/amps/british-crunch/PentodePushPullStage.h"

#include "dsp/amps/framework/MainsPhase.h"
#include "dsp/amps/british-crunch/CircuitDcPoint.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double mainsRadiansPerSecond = 314.15927; // 100 pi: the rectified 50 Hz wave's phase in [0, pi]
// Ports of each side: control grid, plate, screen.
constexpr int sidePorts[2][3] = {{1, 3, 4}, {2, 5, 6}};
} // namespace

PentodePushPullStage::PentodePushPullStage(const PentodePushPullNumbers& numbers)
    : values(numbers), solver(layout(numbers))
{
}

PushPullCircuitLayout PentodePushPullStage::layout(const PentodePushPullNumbers& numbers)
{
    return {{0, 1, 2}, {0, 1, 2}, {plate1, plate2}, numbers.diodeOhms, {numbers.tolerance, numbers.tolerance}, 1.0};
}

void PentodePushPullStage::allocate()
{
    model.allocate();
    pentode.prepare(values.kp, values.mu, values.kvb, values.kg1, values.exponent);
}

void PentodePushPullStage::release()
{
    model.release();
    pentode.release();
}

void PentodePushPullStage::discretize(double rate)
{
    model.discretize(rate);
    solver.prepare(model.K);
    mainsIncrement = float(mainsRadiansPerSecond / rate);
}

PentodePushPullStage::SideCurrent PentodePushPullStage::side(double grid, double plate, double screen) const
{
    SideCurrent s;
    if (plate < 0.0 || screen <= 0.001) return s;
    const double u = grid / screen;
    double softSlope = 0.0, powerSlope = 0.0, arcSlope = 0.0;
    const double soft = pentode.softplus.lookupWithSlope(double(pentode.kp) * (u + double(pentode.inverseMu)),
                                                         softSlope);
    const double e1 = screen * double(pentode.inverseKp) * soft;
    const double power = pentode.power.lookupWithSlope(e1, powerSlope);
    const double arc = pentode.arctangent.lookupWithSlope(plate * double(pentode.inverseKvb), arcSlope);
    const double scale = double(pentode.twoOverKg1) * double(values.currentMultiplier);
    s.current = scale * power * arc;
    s.perGrid = scale * arc * powerSlope * softSlope;
    s.perScreen = scale * arc * powerSlope * (double(pentode.inverseKp) * soft - u * softSlope);
    s.perPlate = scale * power * arcSlope * double(pentode.inverseKvb);
    return s;
}

TubeCurrents<7> PentodePushPullStage::tubes(const std::array<double, 7>& v) const
{
    TubeCurrents<7> t;
    for (int k = 0; k < 2; ++k)
    {
        const int* p = sidePorts[k];
        const SideCurrent s = side(v[size_t(p[0])], v[size_t(p[1])], v[size_t(p[2])]);
        t.f[size_t(k)] = s.current;
        t.gradient[size_t(k)][size_t(p[0])] = s.perGrid;
        t.gradient[size_t(k)][size_t(p[1])] = s.perPlate;
        t.gradient[size_t(k)][size_t(p[2])] = s.perScreen;
    }
    return t;
}

std::array<double, 4> PentodePushPullStage::inputs(float signal) const
{
    const float limit = values.inputLimit;
    const float held = std::isfinite(signal) ? std::clamp(signal, -limit, limit) : 0.0f;
    return {double(values.supplyPeak * mainsSine(mainsPhase)), double(values.bias), double(held), 0.0};
}

void PentodePushPullStage::solveOperatingPoint()
{
    const std::array<double, 5> start{0.0, 0.0, 0.0, 0.03, 0.03};
    std::copy(start.begin(), start.end(), model.i);
    const std::array<double, 4> u{double(values.supplyPeak), double(values.bias), 0.0, 0.0};
    const auto law = [this](const std::array<double, 7>& v) { return tubes(v); };
    settleCircuitAtDc(model, u,
                      [&](const std::array<double, 7>& vOpen, const std::array<double, 35>& k,
                          std::array<double, 5>& currents)
                      {
                          PushPullCircuitSolver<7> dc(layout(values));
                          dc.prepare(k);
                          auto point = dc.solve(k, vOpen, currents[plate1], currents[plate2], law);
                          for (int round = 0; round < 20 && !point.converged; ++round)
                              point = dc.solve(k, vOpen, point.i[plate1], point.i[plate2], law);
                          currents = point.i;
                      });
}

void PentodePushPullStage::findRest()
{
    if (!isReady()) return;
    solveOperatingPoint();
    mainsPhase = values.restPhase;
    storeRest();
}

void PentodePushPullStage::storeRest()
{
    std::copy_n(model.x, 16, rest.x.begin());
    std::copy_n(model.uPrev, 4, rest.u.begin());
    std::copy_n(model.i, 5, rest.i.begin());
    rest.phase = mainsPhase;
}

void PentodePushPullStage::loadRest()
{
    if (!model.isReady()) return;
    std::copy(rest.x.begin(), rest.x.end(), model.x);
    std::copy(rest.u.begin(), rest.u.end(), model.uPrev);
    std::copy(rest.i.begin(), rest.i.end(), model.i);
    mainsPhase = rest.phase;
    before = earlier = {rest.i[plate1], rest.i[plate2]};
    pattern = 0;
}

void PentodePushPullStage::process(float* samples, int n)
{
    if (n < 1 || !isReady()) return;
    const auto law = [this](const std::array<double, 7>& v) { return tubes(v); };
    Stepper s = model.stepper<fixedInputs>(inputs(0.0f));
    for (int t = 0; t < n; ++t)
    {
        const std::array<double, 4> u = inputs(samples[t]);
        std::array<double, 16> next;
        std::array<double, 7> vOpen;
        s.predict(u, next, vOpen);
        // The plate currents extrapolated over the last three samples start the solve.
        const std::array<double, 2> last{s.i[plate1], s.i[plate2]};
        const std::array<double, 2> start{3.0 * (last[0] - before[0]) + earlier[0],
                                          3.0 * (last[1] - before[1]) + earlier[1]};
        constexpr int restarts = 2;
        const std::array<double, 2> shortStep{values.tolerance, values.tolerance};
        const auto point = solver.solveFromPrediction(s.k, vOpen, law, start, shortStep, restarts, pattern);
        std::copy(point.i.begin(), point.i.end(), s.i.begin());
        double y = s.complete(next, u);
        double check = y;
        for (const double z : s.z)
            check += z;
        earlier = before;
        before = last;
        pattern = point.pattern;
        if (!std::isfinite(check))
        {
            // A state that left the numbers never stays: back to rest, the sample silent.
            loadRest();
            s = model.stepper<fixedInputs>(inputs(0.0f));
            y = 0.0;
        }
        samples[t] = float(y);
        advanceMainsPhase(mainsPhase, mainsIncrement);
    }
    model.keep(s);
}

} // namespace QN::ZRB::FX::VN3
