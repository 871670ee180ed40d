#include "dsp/amps/framework/BassTrebleToneStack.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/FlexiPreAmpStage.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

namespace
{
// The stack's circuit; with Caps = 5 a coupling capacitor sits between the source resistance and S, its
// voltage the first state.
template <int Caps>
ContinuousSystem<Caps> bassTrebleStackSystem(const BassTrebleComponents& k, double couplingFarads, double pb,
                                             double pt)
{
    static_assert(Caps == 4 || Caps == 5);
    constexpr bool coupled = Caps == 5;
    enum Node : int
    {
        ground,
        source,
        trebleTop,
        output,
        trebleBottom,
        bassTop,
        bassWiper,
        bassBottom,
    };
    // The coupling capacitor's input side, then the input behind R0: the last node is the input.
    constexpr int coupling = bassBottom + 1;
    constexpr int input = coupled ? coupling + 1 : coupling;
    // With R0 = 0 the source drives S (or the coupling capacitor) itself and the input node is tied to
    // ground, out of the circuit.
    const bool ideal = k.r0 <= 0.0f;
    const int driven = coupled ? coupling : int(source);
    const std::array<TK::NetworkResistor, 9> resistors{{
        {trebleTop, output, pt * k.rt},
        {output, trebleBottom, (1.0 - pt) * k.rt},
        {source, bassTop, k.r5},
        {bassTop, bassWiper, pb * k.rb},
        {bassWiper, bassBottom, (1.0 - pb) * k.rb},
        {bassBottom, ground, k.r6},
        {bassWiper, output, k.r4},
        {output, ground, k.r3},
        {input, ideal ? int(ground) : driven, ideal ? 1.0 : double(k.r0)},
    }};
    const std::array<TK::NetworkCapacitor, 4> stack{{
        {source, trebleTop, k.c0},
        {trebleBottom, ground, k.c1},
        {bassTop, bassWiper, k.c2},
        {bassWiper, bassBottom, k.c3},
    }};
    std::array<TK::NetworkCapacitor, Caps> capacitors{};
    if constexpr (coupled) capacitors[0] = {coupling, source, couplingFarads};
    std::copy(stack.begin(), stack.end(), capacitors.begin() + (coupled ? 1 : 0));
    // The output is read as a port that never draws current.
    return sourceToPortSystem(
        TK::nodalPortSystem<input, Caps, 0>(resistors, capacitors, std::array<TK::NetworkBuffer, 0>{},
                                            ideal ? driven : input, TK::NetworkPort::currentAt(output)));
}
} // namespace

ContinuousSystem<4> bassTrebleToneStack(const BassTrebleComponents& k, double pb, double pt)
{
    return bassTrebleStackSystem<4>(k, 0.0, pb, pt);
}

ContinuousSystem<5> coupledBassTrebleToneStack(const BassTrebleComponents& k, double couplingFarads,
                                               double pb, double pt)
{
    return bassTrebleStackSystem<5>(k, couplingFarads, pb, pt);
}

float BassTrebleToneStack::potFraction(float knob)
{
    return std::clamp(1.0f - std::pow(knob, 3.321928f), 0.01f, 0.99f);
}

void BassTrebleToneStack::prepare(const BassTrebleComponents& components, float levelDb)
{
    values = components;
    gain = TK::dbToGain(levelDb);
    circuit.allocate();
    ready = true;
}

void BassTrebleToneStack::release()
{
    circuit.release();
    ready = false;
}

void BassTrebleToneStack::setSampleRate(float fs)
{
    sampleRate = fs;
    rebuild();
}

void BassTrebleToneStack::reset()
{
    if (circuit.isReady()) circuit.resetState();
}

void BassTrebleToneStack::setBass(float x)
{
    pb = potFraction(x);
    rebuild();
}

void BassTrebleToneStack::setTreble(float x)
{
    pt = potFraction(x);
    rebuild();
}

void BassTrebleToneStack::rebuild()
{
    if (sampleRate == 0.0f || !circuit.isReady()) return;
    discretizeInto(circuit, bassTrebleToneStack(values, pb, pt), sampleRate);
}

void BassTrebleToneStack::process(float* buffer, int n)
{
    circuit.process(buffer, buffer, n);
    applyBlockGain(buffer, n, gain);
}

} // namespace QN::ZRB::FX::VN3
