#include "dsp/amps/british-crunch/HaldenTripleXenodeToneStack.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/FlexiPreAmpStage.h"
#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// An element of the network: its nominal part value scaled by
// exp(k0 + kb b + km m + kt t + kp p), so that the loading of the driving stage,
// the output load and the pot tracks follow the knob positions. Bass scales
// only the capacitors and the bass pot, which leave the direct term alone.
struct Element
{
    double nominal, k0, kb, km, kt, kp;

    double at(double b, double m, double t, double p) const
    {
        return nominal * std::exp(k0 + kb * b + km * m + kt * t + kp * p);
    }
};

// clang-format off
// nominal value, k0, kb, km, kt, kp
constexpr Element source     {500.0, 2.27568, 0, -3.71986, -1.21404, 0.0571151};
constexpr Element trebleCap  {680e-12, -0.260246, 0.196104, -0.119958, 0.256688, -0.216449};
constexpr Element bassCap    {20e-9, 1.24367, -1.06224, -1.23631, 2.96958, 0.142985};
constexpr Element midCap     {20e-9, 0.228626, 0.0414176, -0.348454, 3.41233, 0.433327};
constexpr Element presenceCap{3e-9, -0.124224, 0.291068, 0.0367905, 0.159867, -0.0980511};
constexpr Element treblePot  {250e3, 0.364383, 0, -0.465124, 0.118338, 0.300064};
constexpr Element bassPot    {1e6, -1.16315, 0.24977, 1.45653, -3.848, -0.271521};
constexpr Element midPot     {25e3, -0.523704, 0, 0.511512, -3.01782, -0.0223181};
constexpr Element slope      {47e3, 0.0578354, 0, -0.0156334, -3.03239, -0.343554};
constexpr Element load       {10e6, 1.75394, 0, 0.39312, 2.22785, -2.09698};
// clang-format on

// Nodes: 1 driven end, 2 treble pot top, 3 treble wiper (output), 4 treble pot
// bottom, 5 slope resistor end, 6 bass pot bottom, 7 presence junction.
enum Node
{
    ground,
    driven,
    trebleTop,
    wiper,
    trebleBottom,
    slopeEnd,
    bassBottom,
    presenceJunction,
};
} // namespace

ContinuousSystem<4> haldenTripleXenodeToneStack(double b, double m, double t, double p)
{
    const auto at = [&](const Element& e) { return e.at(b, m, t, p); };
    const double trebleOhms = at(treblePot);
    const std::array<RcBranch, 7> resistors{{
        {trebleTop, wiper, (1.0 - t) * trebleOhms},
        {wiper, trebleBottom, t * trebleOhms},
        {driven, slopeEnd, at(slope)},
        {trebleBottom, bassBottom, b * at(bassPot)},
        {bassBottom, ground, m * at(midPot)},
        {wiper, ground, at(load)},
        {ground, presenceJunction, 100000.0 * p + 22000.0},
    }};
    const std::array<RcBranch, 4> capacitors{{
        {driven, trebleTop, at(trebleCap)},
        {slopeEnd, trebleBottom, at(bassCap)},
        {slopeEnd, bassBottom, at(midCap)},
        {presenceJunction, wiper, at(presenceCap)},
    }};
    return rcNetworkSystem<7, 4>(resistors, capacitors, driven, at(source), wiper);
}

namespace HaldenTripleXenode
{
namespace
{
constexpr float logTaper = 3.321928f;
constexpr float outputFactor = 1.6788f;
} // namespace

ToneEq::ToneEq() : FlexiToneStackStage(0.10528532f, 0.546875f, 0.6484375f, 0.5234375f) {}

ContinuousSystem<4> ToneEq::circuitSystem() const
{
    return haldenTripleXenodeToneStack(bass, mid, treble, presence);
}

void ToneEq::process(float* buffer, int frames)
{
    circuit.process(buffer, buffer, frames);
    applyBlockGain(buffer, frames, outputFactor);
}

void ToneEq::setBass(float x)
{
    bass = std::pow(x, logTaper);
    rebuildCircuit();
}

void ToneEq::setMid(float x)
{
    mid = std::clamp(x, 0.0f, 0.999f);
    rebuildCircuit();
}

void ToneEq::setTreble(float x)
{
    treble = x;
    rebuildCircuit();
}

void ToneEq::setPresence(float x)
{
    presence = x;
    rebuildCircuit();
}
} // namespace HaldenTripleXenode

} // namespace QN::ZRB::FX::VN3
