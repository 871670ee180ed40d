#include "dsp/amps/american/calder65/Calder65OrielToneCircuit.h"

#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Nodes: 1 stack input, 2 slope junction, 3 treble pot top, 4 treble pot bottom, 5 middle pot top,
// 6 treble wiper, 7 grid (volume wiper), 8 bright capacitor to switch, 9 cathode, 10 plate, 11 plate
// coupling to load, 12 the source.
enum Node
{
    input = 1,
    slope,
    trebleTop,
    trebleBottom,
    middleTop,
    wiper,
    grid,
    bright,
    cathode,
    plate,
    load,
    source,
    nodes = source
};

// The second stage's linearised input and the first stage's source resistance, fitted to the
// circuit's measured poles and gains (the stack, volume, bright and capacitor values are the parts').
constexpr double sourceOhms = 29236.81;
constexpr double transconductance = 1.9656898e-3;
constexpr double plateOhms = 2219672.6;
constexpr double plateLoadOhms = 70167.864;
constexpr double cathodeOhms = 27786.502;
constexpr double gridPlateFarads = 2.7380577e-12;
constexpr double couplingLoadOhms = 49918.311;

double taper(float x, double exponent)
{
    return std::pow(double(std::clamp(x, 0.01f, 0.99f)), exponent);
}
} // namespace

Calder65OrielTonePots calder65OrielTonePots(float volume, float treble, float bass, float middle, bool bright)
{
    return {taper(volume, 1.7369655), taper(treble, 1.7369655), taper(bass, 2.7369657),
            taper(middle, 3.321928), bright};
}

ContinuousSystem<7> calder65OrielToneCircuit(const Calder65OrielTonePots& pots)
{
    const std::array<TK::NetworkResistor, 13> resistors{{
        {source, input, sourceOhms},
        {input, slope, 100e3},
        {trebleTop, wiper, 1.0 + 250e3 * (1.0 - pots.treble)},
        {wiper, trebleBottom, 1.0 + 250e3 * pots.treble},
        {trebleBottom, middleTop, 1.0 + 250e3 * pots.bass},
        {middleTop, 0, 1.0 + 10e3 * pots.middle},
        {wiper, grid, 1.0 + 1e6 * (1.0 - pots.volume)},
        {grid, 0, 1.0 + 1e6 * pots.volume},
        {bright, grid, pots.bright ? 0.001 : 1e9},
        {plate, cathode, plateOhms},
        {plate, 0, plateLoadOhms},
        {cathode, 0, cathodeOhms},
        {load, 0, couplingLoadOhms},
    }};
    const std::array<TK::NetworkCapacitor, 7> capacitors{{
        {input, trebleTop, 250e-12},
        {slope, trebleBottom, 0.1e-6},
        {slope, middleTop, 0.022e-6},
        {wiper, bright, 120e-12},
        {grid, plate, gridPlateFarads},
        {cathode, 0, 22e-6},
        {plate, load, 0.23758362e-6},
    }};
    const std::array<TK::NetworkTransconductance, 1> tube{
        {{grid, cathode, plate, cathode, transconductance}}};
    return sourceToPortSystem(
        TK::nodalPortSystem<nodes, 7, 0>(resistors, capacitors, std::array<TK::NetworkBuffer, 0>{}, source,
                                         TK::NetworkPort{grid, grid, cathode, false}, tube));
}

} // namespace QN::ZRB::FX::VN3
