#include "dsp/amps/british-crunch/wendo/WendoVMPowerStage.h"

#include "dsp/amps/framework/MainsPhase.h"
#include "dsp/amps/framework/TabulatedKorenPentode.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/NodalCircuit.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr TabulatedKorenPentode::Constants pentodeConstants{60.0, 11.0, 24.0, 650.0, 1.35};
constexpr double pentodesPerSide = 2.0;
// One side's law: a pentode's current times pentodesPerSide, which is the law at kg1 / pentodesPerSide (the
// current is 2 / kg1 times the rest). The factor is a power of two, so the product is exact either way.
const TabulatedKorenPentode sidePentodes{{pentodeConstants.kp, pentodeConstants.mu, pentodeConstants.kvb,
                                          pentodeConstants.kg1 / pentodesPerSide, pentodeConstants.exponent}};

// Nodes (0 is ground).
enum Node
{
    mains = 1,
    supply,
    screen,
    biasNode,
    drive,
    inverter1,
    inverter2,
    grid1,
    grid2,
    plate1,
    plate2,
    output,
    feedback,
    presenceNode,
    resonanceNode,
    nodeCount = resonanceNode
};

constexpr double supplyLoad = 10e3, screenFeed = 1e3, plateLoad = 893.0, gridLeak = 220e3;
constexpr double inverterLoad = 100e3, inverterSiemens = 2e-4;
constexpr double outputLoad = 1e3, outputSiemens = 6e-5;
constexpr double feedbackTop = 4700.0, feedbackBottom = 100.0;

constexpr std::array<TK::NetworkCapacitor, WendoVMPowerStage::states> capacitors{{
    {supply, 0, 100e-6},
    {screen, 0, 47e-6},
    {inverter1, grid1, 0.1e-6},
    {inverter2, grid2, 0.1e-6},
    {output, 0, 16e-9},
    {presenceNode, 0, 0.68e-6},
    {resonanceNode, feedback, 0.1e-6},
    {plate1, plate2, 1e-9},
}};

// The phase inverter drives its two loads apart from the drive less the feedback; the output is the
// plates' difference stepped down.
constexpr TK::NetworkTransconductance gains[] = {
    {drive, feedback, 0, inverter1, inverterSiemens},
    {drive, feedback, inverter2, 0, inverterSiemens},
    {plate2, plate1, 0, output, outputSiemens},
};

// One side's plate current (two pentodes) at its plate, grid and screen voltages, in closed form.
double sideCurrent(double plate, double grid, double screen)
{
    const auto& k = pentodeConstants;
    if (plate < 0.0 || screen <= 0.001) return 0.0;
    const double e = screen / k.kp * std::log1p(std::exp(k.kp * (1.0 / k.mu + grid / screen)));
    return pentodesPerSide * 2.0 / k.kg1 * std::pow(e, k.exponent) * std::atan(plate / k.kvb);
}

// Both sides' plate currents at the port voltages, in double or in single precision: the two sides' screens
// are one node, so its factor is read once.
template <typename Real> TubeCurrents<7, Real> sidesIn(const std::array<Real, 7>& v)
{
    TubeCurrents<7, Real> out;
    const Real screen = v[4];
    if (screen <= Real(0.001)) return out;
    std::array<std::array<Real, 3>, 2> g{};
    sidePentodes.currentsAtScreen({v[3], v[5]}, {v[1], v[2]}, screen, out.f, g);
#pragma GCC unroll 2
    for (int t = 0; t < 2; ++t)
    {
        const int plateRow = 3 + 2 * t, gridRow = 1 + t, screenRow = 4 + 2 * t;
        out.gradient[size_t(t)][size_t(plateRow)] = g[size_t(t)][0];
        out.gradient[size_t(t)][size_t(gridRow)] = g[size_t(t)][1];
        out.gradient[size_t(t)][size_t(screenRow)] = g[size_t(t)][2];
    }
    return out;
}

TubeCurrents<7> sides(const std::array<double, 7>& v)
{
    return sidesIn(v);
}

struct SingleSides
{
    static constexpr std::array<std::array<int, 3>, 2> lawRows{{{1, 3, 4}, {2, 5, 6}}};
    static constexpr std::array<int, 3> diodeRows{0, 1, 2};
    [[gnu::always_inline]] TubeCurrents<7, float> operator()(const std::array<float, 7>& v) const { return sidesIn(v); }
};

constexpr float driveLimit = 200.0f; // volts; a NaN drives nothing

float clampedDrive(float a)
{
    return std::isnan(a) ? 0.0f : std::clamp(a, -driveLimit, driveLimit);
}

// How many tolerances long a Newton step from the prediction may be and still be taken without evaluating
// the laws again: what it leaves of the residual is of the order of its square over the side's current,
// a small fraction of the tolerances.
constexpr double shortStepTolerances = 10.0;
} // namespace

double WendoVMPowerStage::presenceOhms(float p)
{
    const float t = 1.0f - p;
    return double(1.0f + 10000.0f * t * t * t);
}

double WendoVMPowerStage::resonanceOhms(float r)
{
    return presenceOhms(r);
}

void WendoVMPowerStage::allocate()
{
    model.allocate();
    fitRest();
}

void WendoVMPowerStage::release()
{
    model.release();
}

// The screen voltage at which a side draws its quiescent current with its plate at the supply less the
// load's drop, by bisection; the screen bleed resistor that divides the supply down to it.
void WendoVMPowerStage::fitRest()
{
    const double plate = restSupply - plateLoad * quiescentCurrent;
    double lo = 0.8 * restSupply, hi = restSupply;
    for (int k = 0; k < 80; ++k)
    {
        const double mid = 0.5 * (lo + hi);
        (sideCurrent(plate, bias, mid) < quiescentCurrent ? lo : hi) = mid;
    }
    const double screenRest = 0.5 * (lo + hi);
    bleed = screenFeed * screenRest / (restSupply - screenRest);
    restState = {restSupply, screenRest, -bias, -bias, 0.0, 0.0, 0.0, 0.0};
}

void WendoVMPowerStage::design(float presence, float resonance, double rate)
{
    if (!isReady()) return;
    const std::array<TK::NetworkResistor, 14> resistors{{
        {supply, 0, supplyLoad},
        {supply, screen, screenFeed},
        {screen, 0, bleed},
        {supply, plate1, plateLoad},
        {supply, plate2, plateLoad},
        {grid1, biasNode, gridLeak},
        {grid2, biasNode, gridLeak},
        {inverter1, 0, inverterLoad},
        {inverter2, 0, inverterLoad},
        {output, 0, outputLoad},
        {output, feedback, feedbackTop},
        {feedback, 0, feedbackBottom},
        {feedback, presenceNode, presenceOhms(presence)},
        {output, resonanceNode, resonanceOhms(resonance)},
    }};
    const TK::NodalCircuit<states, 4, 5, 7> circuit{
        .resistors = resistors,
        .capacitors = capacitors,
        .sourceNodes = {mains, drive, biasNode, 0},
        .currents = {{{mains, supply}, {grid1, 0}, {grid2, 0}, {plate1, 0}, {plate2, 0}}},
        .ports = {{{mains, supply}, {grid1, 0}, {grid2, 0}, {plate1, 0}, {screen, 0}, {plate2, 0}, {screen, 0}}},
        .outputNode = output,
    };
    TK::writeNodalCircuit<nodeCount>(model, circuit, gains);
    model.discretize(rate);
    solver.prepare(model.K);
    predicted.build(model, solver, layout, {bias, 0.0}, shortStepTolerances);
    rippleIncrement = float(314.159271 / rate);
}

void WendoVMPowerStage::rest()
{
    if (!isReady()) return;
    ripplePhase = restPhase;
    model.load({}, {}, {});
    std::copy(restState.begin(), restState.end(), model.x);
    model.uPrev[0] = double(mainsPeak * mainsSine(restPhase));
    model.uPrev[2] = bias;
    model.i[3] = model.i[4] = quiescentCurrent;
    predicted.restart(model);
}

// Each sample's solve starts from the plate currents extrapolated over the last four samples, which lands
// close enough that about half the samples of a driven stage settle on the held pattern's short path and
// most others in one more evaluation of the laws; a state that left the numbers goes back to the rest
// point, the sample silent. The supply's values are staged a chunk at a time, side by side in vector lanes.
VANTOR_LATENCY_BOUND void WendoVMPowerStage::process(float* samples, int n)
{
    if (!isReady() || n < 1) return;
    constexpr int chunk = 64;
    std::array<float, chunk> supply;
    predicted.begin(model);
    for (int from = 0; from < n; from += chunk)
    {
        const int m = std::min(chunk, n - from);
        mainsValues(mainsPeak, ripplePhase, rippleIncrement, supply.data(), m);
        for (int t = 0; t < m; ++t)
        {
            float y = 0.0f;
            if (!predicted.step(supply[size_t(t)], clampedDrive(samples[from + t]), SingleSides{}, sides,
                                solver, y))
            {
                rest();
                predicted.begin(model);
                y = 0.0f;
                // The supply goes on from the rest's phase.
                advanceMainsPhase(ripplePhase, rippleIncrement);
                mainsValues(mainsPeak, ripplePhase, rippleIncrement, supply.data() + t + 1, m - t - 1);
            }
            samples[from + t] = y;
        }
    }
    predicted.keep(model);
}

void WendoVMPowerStage::processSolvingExactly(float* samples, int n)
{
    if (!isReady() || n < 1) return;
    predicted.solveExactly(
        model, solver, sides, {bias, 0.0}, samples, n,
        [this](float sample) -> std::array<double, 2> {
            return {double(mainsPeak * mainsSine(ripplePhase)), double(clampedDrive(sample))};
        },
        [this] { advanceMainsPhase(ripplePhase, rippleIncrement); }, [this] { rest(); });
}

} // namespace QN::ZRB::FX::VN3
