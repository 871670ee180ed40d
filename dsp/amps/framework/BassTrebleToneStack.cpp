#include "dsp/amps/framework/BassTrebleToneStack.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/FlexiPreAmpStage.h"
#include "dsp/amps/framework/RcNetworkSystem.h"
#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

ContinuousSystem<4> bassTrebleToneStack(const BassTrebleComponents& k, double pb, double pt)
{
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
        input,
        nodes = input,
    };
    // With R0 = 0 the source drives S itself and the input node is tied to ground, out of the circuit.
    const bool ideal = k.r0 <= 0.0f;
    const std::array<TK::NetworkResistor, 9> resistors{{
        {trebleTop, output, pt * k.rt},
        {output, trebleBottom, (1.0 - pt) * k.rt},
        {source, bassTop, k.r5},
        {bassTop, bassWiper, pb * k.rb},
        {bassWiper, bassBottom, (1.0 - pb) * k.rb},
        {bassBottom, ground, k.r6},
        {bassWiper, output, k.r4},
        {output, ground, k.r3},
        {input, ideal ? ground : source, ideal ? 1.0 : double(k.r0)},
    }};
    const std::array<TK::NetworkCapacitor, 4> capacitors{{
        {source, trebleTop, k.c0},
        {trebleBottom, ground, k.c1},
        {bassTop, bassWiper, k.c2},
        {bassWiper, bassBottom, k.c3},
    }};
    // The output is read as a port that never draws current.
    return sourceToPortSystem(
        TK::nodalPortSystem<nodes, 4, 0>(resistors, capacitors, std::array<TK::NetworkBuffer, 0>{},
                                         ideal ? source : input, TK::NetworkPort::currentAt(output)));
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
    scaleBlock(buffer, n, gain);
}

} // namespace QN::ZRB::FX::VN3
