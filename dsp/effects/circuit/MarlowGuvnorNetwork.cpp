/*
 * Builds the linear part of the circuit by listing its resistors, capacitors and buffers between
 * numbered nodes and handing the lists to the nodal solver. The pot values change resistances
 * alone, so the system has the same seven states at every knob setting. The diodes are in none of
 * the lists: they enter as a current into the clipping node.
 */
#include "dsp/effects/circuit/MarlowGuvnorNetwork.h"

namespace QN::ZRB::FX::VN3::MarlowGuvnor
{
namespace
{
// Element values fitted to the pedal's measured small-signal responses over
// its knob ranges (ohms, farads; the buffer after the stack has gain bufferGain).
struct Elements
{
    double seriesIn, clipShunt, clipCap;
    double slope, trebleCap, treblePot, bassCap, bassPot, bassMinimum, middleCap, middleLeg, stackLoad;
    double bufferGain;
    double bridgeInCap, bridgeOutCap, bridge, middlePot, middleMinimum;
    double volumePot, wiperCap;
};
constexpr Elements e{
    .seriesIn = 1747.52,
    .clipShunt = 587799,
    .clipCap = 8.33832e-9,
    .slope = 149761,
    .trebleCap = 1.17336e-11,
    .treblePot = 5.77485e6,
    .bassCap = 1.81739e-9,
    .bassPot = 2.00295e6,
    .bassMinimum = 130282,
    .middleCap = 8.55093e-10,
    .middleLeg = 6812.09,
    .stackLoad = 3.08287e7,
    .bufferGain = 0.449238,
    .bridgeInCap = 2.25145e-9,
    .bridgeOutCap = 9.89875e-9,
    .bridge = 38221.3,
    .middlePot = 238319,
    .middleMinimum = 15567.5,
    .volumePot = 1.10433e6,
    .wiperCap = 6.67168e-11,
};

// Nodes: 1 input, 2 clipping node (the port), 3 its buffer, 4-8 the stack (6 its output), 9 the second
// buffer, 10-11 the bridged-T, 12 the volume wiper.
enum Node
{
    // Numbering starts at 1 because 0 is ground in the lists below. nodeCount copies the last
    // node, so a node added after wiper must move it too.
    input = 1,
    clip,
    clipBuffer,
    stackSlope,
    trebleTop,
    stackOut,
    bassTop,
    middleTop,
    stackBuffer,
    bridgeMid,
    bridgeOut,
    wiper,
    nodeCount = wiper,
};
} // namespace

TK::PortSystem<7> marlowGuvnorNetwork(float bass, float middle, float treble, float volume)
{
    const double b = bass, m = middle, t = treble, v = volume;
    // Treble and volume split a pot into two resistors of constant sum. Bass and middle add a
    // fixed minimum to theirs: b = 1 leaves 130282 ohms, b = 0 gives 2133232.
    const TK::NetworkResistor resistors[] = {
        {input, clip, e.seriesIn},
        {clip, 0, e.clipShunt},
        {clipBuffer, stackSlope, e.slope},
        {trebleTop, stackOut, e.treblePot * (1.0 - t)},
        {stackOut, bassTop, e.treblePot * t},
        {bassTop, middleTop, e.bassPot * (1.0 - b) + e.bassMinimum},
        {middleTop, 0, e.middleLeg},
        {stackOut, 0, e.stackLoad},
        {stackBuffer, bridgeOut, e.bridge},
        {bridgeMid, 0, e.middlePot * m + e.middleMinimum},
        {bridgeOut, wiper, e.volumePot * (1.0 - v)},
        {wiper, 0, e.volumePot * v},
    };
    // The wiper's capacitor has to stay last: its voltage is the seventh state, which is read as
    // the output.
    const std::array<TK::NetworkCapacitor, 7> capacitors{{
        {clip, 0, e.clipCap},
        {clipBuffer, trebleTop, e.trebleCap},
        {stackSlope, bassTop, e.bassCap},
        {stackSlope, middleTop, e.middleCap},
        {stackBuffer, bridgeMid, e.bridgeInCap},
        {bridgeMid, bridgeOut, e.bridgeOutCap},
        {wiper, 0, e.wiperCap},
    }};
    // Each entry drives its second node from its first, so the stack does not load the clipping
    // node.
    const std::array<TK::NetworkBuffer, 2> buffers{
        {{clip, clipBuffer, 1.0}, {stackOut, stackBuffer, e.bufferGain}}};
    return TK::nodalPortSystem<nodeCount, 7, 2>(resistors, capacitors, buffers, input,
                                                TK::NetworkPort::currentAt(clip));
}

} // namespace QN::ZRB::FX::VN3::MarlowGuvnor
