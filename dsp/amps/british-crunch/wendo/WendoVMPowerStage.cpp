#include "dsp/amps/british-crunch/wendo/WendoVMPowerStage.h"

#include "dsp/amps/framework/MainsPhase.h"
#include "dsp/amps/framework/TabulatedKorenPentode.h"
#include "dsp/blocks/filters/NodalCircuit.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr TabulatedKorenPentode::Constants pentodeConstants{60.0, 11.0, 24.0, 650.0, 1.35};
const TabulatedKorenPentode pentodes{pentodeConstants};
constexpr double pentodesPerSide = 2.0;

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

TubeCurrents<7> sides(const std::array<double, 7>& v)
{
    TubeCurrents<7> out;
    for (int t = 0; t < 2; ++t)
    {
        const int plateRow = 3 + 2 * t, gridRow = 1 + t, screenRow = 4 + 2 * t;
        if (v[size_t(plateRow)] < 0.0 || v[size_t(screenRow)] <= 0.001) continue;
        double f = 0.0;
        std::array<double, 3> g{};
        pentodes.current(v[size_t(plateRow)], v[size_t(gridRow)], v[size_t(screenRow)], f, g);
        out.f[size_t(t)] = pentodesPerSide * f;
        out.gradient[size_t(t)][size_t(plateRow)] = pentodesPerSide * g[0];
        out.gradient[size_t(t)][size_t(gridRow)] = pentodesPerSide * g[1];
        out.gradient[size_t(t)][size_t(screenRow)] = pentodesPerSide * g[2];
    }
    return out;
}

constexpr unsigned fixedInputs = 0b1010u; // the bias and the unused fourth input
constexpr float driveLimit = 200.0f;      // volts; a NaN drives nothing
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
        .sourceNodes = {mains, biasNode, drive, 0},
        .currents = {{{mains, supply}, {grid1, 0}, {grid2, 0}, {plate1, 0}, {plate2, 0}}},
        .ports = {{{mains, supply}, {grid1, 0}, {grid2, 0}, {plate1, 0}, {screen, 0}, {plate2, 0}, {screen, 0}}},
        .outputNode = output,
    };
    TK::writeNodalCircuit<nodeCount>(model, circuit, gains);
    model.discretize(rate);
    solver.prepare(model.K);
    rippleIncrement = float(314.159271 / rate);
}

void WendoVMPowerStage::rest()
{
    if (!isReady()) return;
    ripplePhase = restPhase;
    model.load({}, {}, {});
    std::copy(restState.begin(), restState.end(), model.x);
    model.uPrev[0] = double(mainsPeak * mainsSine(restPhase));
    model.uPrev[1] = bias;
    model.i[3] = model.i[4] = quiescentCurrent;
    before = earlier = {quiescentCurrent, quiescentCurrent};
    pattern = 0;
}

// Each sample's solve starts from the plate currents extrapolated quadratically over the last three
// samples, which lands close enough that most samples need one evaluation of the laws; a state that left
// the numbers goes back to the rest point, the sample silent.
void WendoVMPowerStage::process(float* samples, int n)
{
    if (!isReady() || n < 1) return;
    constexpr std::array<double, 2> shortStep{7e-5, 7e-5};
    constexpr int restarts = 2;
    auto s = model.stepper<fixedInputs>({0.0, bias, 0.0, 0.0});
    for (int t = 0; t < n; ++t)
    {
        const float a = samples[t];
        const float drive = std::isnan(a) ? 0.0f : std::clamp(a, -driveLimit, driveLimit);
        const std::array<double, 4> u{double(mainsPeak * mainsSine(ripplePhase)), bias, double(drive), 0.0};
        const std::array<double, 2> last{s.i[3], s.i[4]};
        const std::array<double, 2> start{3.0 * (last[0] - before[0]) + earlier[0],
                                          3.0 * (last[1] - before[1]) + earlier[1]};
        earlier = before;
        before = last;
        double y = 0.0;
        if (!solver.stepFromPrediction(s, u, sides, start, shortStep, restarts, pattern, y))
        {
            rest();
            s = model.stepper<fixedInputs>({0.0, bias, 0.0, 0.0});
            y = 0.0;
        }
        samples[t] = float(y);
        advanceMainsPhase(ripplePhase, rippleIncrement);
    }
    model.keep(s);
}

} // namespace QN::ZRB::FX::VN3
