#include "dsp/amps/british-crunch/PentodePushPullStage.h"

#include "dsp/amps/framework/MainsPhase.h"
#include "dsp/amps/british-crunch/CircuitDcPoint.h"
#include "dsp/blocks/convolution/SimdKernel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double mainsRadiansPerSecond = 314.15927; // 100 pi: the rectified 50 Hz wave's phase in [0, pi]
// Ports of each side: control grid, plate, screen.
constexpr int sidePorts[2][3] = {{1, 3, 4}, {2, 5, 6}};
// How many tolerances long a single-precision Newton step may be and still be taken without evaluating the
// laws again: what it leaves of the residual is of the order of its square over the law's curvature, a small
// fraction of the tolerances; a driven stage then settles most samples with one evaluation.
constexpr double shortStepTolerances = 10.0;

// The sides' law in single precision.
struct SingleSides
{
    static constexpr std::array<std::array<int, 3>, 2> lawRows{{{1, 3, 4}, {2, 5, 6}}};
    static constexpr std::array<int, 3> diodeRows{0, 1, 2};
    const PentodePushPullStage& stage;

    [[gnu::always_inline]] TubeCurrents<7, float> operator()(const std::array<float, 7>& v) const
    {
        TubeCurrents<7, float> t;
#pragma GCC unroll 2
        for (int k = 0; k < 2; ++k)
        {
            const int* p = sidePorts[k];
            const auto s = stage.sideIn<float>(v[size_t(p[0])], v[size_t(p[1])], v[size_t(p[2])]);
            t.f[size_t(k)] = s.current;
            t.gradient[size_t(k)][size_t(p[0])] = s.perGrid;
            t.gradient[size_t(k)][size_t(p[1])] = s.perPlate;
            t.gradient[size_t(k)][size_t(p[2])] = s.perScreen;
        }
        return t;
    }
};

// The value and slope of a float table at a position t on its grid, inside [0, the last cell's end).
[[gnu::always_inline]] inline float readOnGrid(const float* table, float scale, float t, float& slope)
{
    const auto i = int32_t(t);
    const float a = table[i], d = table[i + 1] - a;
    slope = d * scale;
    return a + (t - float(i)) * d;
}

// A curve's value at x and its slope there as TransferCurveTable::lookupWithSlope reads them, in Real
// arithmetic (single precision spares the conversions of the entries and of the result).
template <typename Real>
[[gnu::always_inline]] inline Real readWithSlope(const TK::TransferCurveTable& curve, Real x, Real& slope)
{
    if constexpr (std::is_same_v<Real, double>)
        return curve.lookupWithSlope(x, slope);
    else
    {
        const Real t = Real(curve.scale) * (x - Real(curve.xMin));
        if (t >= Real(0) && t < Real(curve.lastIndex)) return readOnGrid(curve.table.get(), curve.scale, t, slope);
        constexpr Real largest = 1e30f; // a slope of 0 times an infinite distance stays 0
        if (t >= Real(curve.lastIndex))
        {
            slope = curve.slopeAbove;
            return curve.table[curve.lastIndex] + curve.slopeAbove * std::min(x - Real(curve.xMax), largest);
        }
        slope = curve.slopeBelow;
        return curve.table[0] +
               (t < Real(0) ? curve.slopeBelow * std::max(x - Real(curve.xMin), -largest) : Real(0));
    }
}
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
    prepareSingleLaw();
}

void PentodePushPullStage::prepareSingleLaw()
{
    const auto grid = [](const TK::TransferCurveTable& c) {
        return GridCurve{c.table.get(), c.scale, float(c.lastIndex)};
    };
    single.knee = grid(pentode.softplus);
    single.power = grid(pentode.power);
    single.arctangent = grid(pentode.arctangent);
    // The positions scale (x - xMin), x = kp (u + 1/mu) for the knee, screen soft / kp for the power read
    // and plate / kvb for the arctangent, each as one multiply-add.
    const double kp = pentode.kp, inverseMu = pentode.inverseMu, inverseKp = pentode.inverseKp;
    const double kneeScale = pentode.softplus.scale, powerScale = pentode.power.scale;
    const double arcScale = pentode.arctangent.scale;
    single.kneePerU = float(kneeScale * kp);
    single.kneeAt0 = float(kneeScale * (kp * inverseMu - double(pentode.softplus.xMin)));
    single.powerPerSoft = float(powerScale * inverseKp);
    single.powerAt0 = float(-powerScale * double(pentode.power.xMin));
    single.arcPerPlate = float(arcScale * double(pentode.inverseKvb));
    single.arcAt0 = float(-arcScale * double(pentode.arctangent.xMin));
    single.kp = pentode.kp;
    single.inverseMu = pentode.inverseMu;
    single.inverseKp = pentode.inverseKp;
    single.inverseKvb = pentode.inverseKvb;
    single.scale = pentode.twoOverKg1 * values.currentMultiplier;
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
    predicted.build(model, solver, layout(values), {double(values.bias), 0.0}, shortStepTolerances);
    mainsIncrement = float(mainsRadiansPerSecond / rate);
}

template <typename Real>
PentodePushPullStage::SideCurrentIn<Real> PentodePushPullStage::sideIn(Real grid, Real plate,
                                                                       Real screen) const
{
    SideCurrentIn<Real> s;
    if (plate < Real(0) || screen <= Real(0.001)) return s;
    const double wideU = double(grid) / double(screen);
    double wideSoftSlope = 0.0;
    const double wideSoft = pentode.softplus.lookupWithSlope(
        double(pentode.kp) * (wideU + double(pentode.inverseMu)), wideSoftSlope);
    const Real u = Real(wideU), soft = Real(wideSoft), softSlope = Real(wideSoftSlope);
    Real powerSlope = 0, arcSlope = 0;
    const Real e1 = screen * Real(pentode.inverseKp) * soft;
    const Real power = readWithSlope(pentode.power, e1, powerSlope);
    const Real arc = readWithSlope(pentode.arctangent, plate * Real(pentode.inverseKvb), arcSlope);
    const Real scale = Real(pentode.twoOverKg1) * Real(values.currentMultiplier);
    s.current = scale * power * arc;
    s.perGrid = scale * arc * powerSlope * softSlope;
    s.perScreen = scale * arc * powerSlope * (Real(pentode.inverseKp) * soft - u * softSlope);
    s.perPlate = scale * power * arcSlope * Real(pentode.inverseKvb);
    return s;
}
template PentodePushPullStage::SideCurrentIn<double> PentodePushPullStage::sideIn(double, double,
                                                                                  double) const;

[[gnu::always_inline]] inline float PentodePushPullStage::GridCurve::read(float t, float& slope) const
{
    return readOnGrid(table, scale, t, slope);
}

// Whether t lies in [0, last), as one comparison: the bits of a t from +0 up, read as an unsigned number,
// rise with it, and those with the sign set (-0 too, which the curve's own read then takes), of infinity
// and of not-a-number lie above last's.
[[gnu::always_inline]] inline bool PentodePushPullStage::GridCurve::holds(float t) const
{
    return std::bit_cast<uint32_t>(t) < std::bit_cast<uint32_t>(last);
}

// Each read on its grid where its position lies inside the table, else the curve's own read at the variable
// (its end lines). What waits on the power read is one product each: the other factors are formed beside it.
template <>
PentodePushPullStage::SideCurrentIn<float> PentodePushPullStage::sideIn<float>(float grid, float plate,
                                                                               float screen) const
{
    SideCurrentIn<float> s;
    if (plate < 0.0f || screen <= 0.001f) return s;
    const SingleLaw& law = single;
    const float u = grid / screen;
    const float kneeAt = law.kneePerU * u + law.kneeAt0;
    float soft, softSlope;
    if (law.knee.holds(kneeAt))
        soft = law.knee.read(kneeAt, softSlope);
    else
        soft = readWithSlope(pentode.softplus, law.kp * (u + law.inverseMu), softSlope);
    const float arcAt = law.arcPerPlate * plate + law.arcAt0;
    float arc, arcSlope;
    if (law.arctangent.holds(arcAt))
        arc = law.arctangent.read(arcAt, arcSlope);
    else
        arc = readWithSlope(pentode.arctangent, plate * law.inverseKvb, arcSlope);
    const float powerAt = (law.powerPerSoft * screen) * soft + law.powerAt0;
    float power, powerSlope;
    if (law.power.holds(powerAt))
        power = law.power.read(powerAt, powerSlope);
    else
        power = readWithSlope(pentode.power, screen * law.inverseKp * soft, powerSlope);
    const float scaledArc = law.scale * arc;
    s.current = scaledArc * power;
    s.perGrid = (scaledArc * softSlope) * powerSlope;
    s.perScreen = (scaledArc * (law.inverseKp * soft - u * softSlope)) * powerSlope;
    s.perPlate = (law.scale * arcSlope * law.inverseKvb) * power;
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

// A signal within the limit passes at one comparison; a number beyond it is held at the limit, and one that
// is not finite is silent.
float PentodePushPullStage::heldSignal(float signal) const
{
    const float limit = values.inputLimit;
    if (std::fabs(signal) <= limit) [[likely]]
        return signal;
    return std::isfinite(signal) ? std::copysign(limit, signal) : 0.0f;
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

void PentodePushPullStage::processSolvingExactly(float* samples, int n)
{
    if (n < 1 || !isReady()) return;
    predicted.solveExactly(
        model, solver, [this](const std::array<double, 7>& v) { return tubes(v); },
        {double(values.bias), 0.0}, samples, n,
        [this](float sample) -> std::array<double, 2> {
            return {double(values.supplyPeak * mainsSine(mainsPhase)), double(heldSignal(sample))};
        },
        [this] { advanceMainsPhase(mainsPhase, mainsIncrement); }, [this] { loadRest(); });
}

} // namespace QN::ZRB::FX::VN3
