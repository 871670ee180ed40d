#include "dsp/amps/british-crunch/PentodePushPullStage.h"

#include "dsp/amps/framework/MainsPhase.h"
#include "dsp/amps/british-crunch/CircuitDcPoint.h"
#include "dsp/blocks/convolution/SimdKernel.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double mainsRadiansPerSecond = 314.15927; // 100 pi: the rectified 50 Hz wave's phase in [0, pi]
// Ports of each side: control grid, plate, screen.
constexpr int sidePorts[2][3] = {{1, 3, 4}, {2, 5, 6}};

// The sides' law in single precision, computed in double.
struct SingleSides
{
    static constexpr std::array<std::array<int, 3>, 2> lawRows{{{1, 3, 4}, {2, 5, 6}}};
    const PentodePushPullStage& stage;

    [[gnu::always_inline]] TubeCurrents<7, float> operator()(const std::array<float, 7>& v) const
    {
        TubeCurrents<7, float> t;
        for (int k = 0; k < 2; ++k)
        {
            const int* p = sidePorts[k];
            const auto s = stage.side(double(v[size_t(p[0])]), double(v[size_t(p[1])]), double(v[size_t(p[2])]));
            t.f[size_t(k)] = float(s.current);
            t.gradient[size_t(k)][size_t(p[0])] = float(s.perGrid);
            t.gradient[size_t(k)][size_t(p[1])] = float(s.perPlate);
            t.gradient[size_t(k)][size_t(p[2])] = float(s.perScreen);
        }
        return t;
    }
};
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
    predicted.build(model, solver, layout(values), {double(values.bias), 0.0});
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

float PentodePushPullStage::heldSignal(float signal) const
{
    const float limit = values.inputLimit;
    return std::isfinite(signal) ? std::clamp(signal, -limit, limit) : 0.0f;
}

void PentodePushPullStage::solveOperatingPoint()
{
    const std::array<double, 5> start{0.0, 0.0, 0.0, 0.03, 0.03};
    std::copy(start.begin(), start.end(), model.i);
    const std::array<double, 4> u{double(values.supplyPeak), 0.0, double(values.bias), 0.0};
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
    predicted.restart(model);
}

VANTOR_LATENCY_BOUND void PentodePushPullStage::process(float* samples, int n)
{
    if (n < 1 || !isReady()) return;
    const auto wide = [this](const std::array<double, 7>& v) { return tubes(v); };
    const SingleSides single{*this};
    predicted.begin(model);
    for (int t = 0; t < n; ++t)
    {
        float y = 0.0f;
        if (!predicted.step(values.supplyPeak * mainsSine(mainsPhase), heldSignal(samples[t]), single, wide, solver, y))
        {
            // A state that left the numbers never stays: back to rest, the sample silent.
            loadRest();
            predicted.begin(model);
            y = 0.0f;
        }
        samples[t] = y;
        advanceMainsPhase(mainsPhase, mainsIncrement);
    }
    predicted.keep(model);
}

} // namespace QN::ZRB::FX::VN3
