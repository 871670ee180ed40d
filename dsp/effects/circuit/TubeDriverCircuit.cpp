/*
 * Turns netlists of resistors, capacitors and triode ports into the model that TubeDriverKernel
 * discretizes and steps, and supplies the state it starts from. The writer is called again when a
 * tone or level pot moves, and its result is a continuous system, so a discretize call must follow
 * before samples run. The rest loader fills states, previous inputs and currents in the order the
 * netlist lists its capacitors, sources and currents. Reordering one side therefore means
 * reordering the other.
 */
#include "dsp/effects/circuit/TubeDriverCircuit.h"

#include "dsp/blocks/filters/NodalCircuit.h"

#include <array>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The rest values below depend on these rails, and the kernel's own pair must match them.
constexpr double negativeRail = -12.28, positiveRail = 12.5;

// Nodes: the three inputs, then the triode stages, then the tone network.
enum Node : int
{
    ground,
    negative,
    signal,
    positive,
    inputSeries,
    gridA,
    plateA,
    coupling,
    gridB,
    plateB,
    cathode,
    toneFeed,
    bassNode,
    lowPass,
    highPass,
    shelfNode,
    wiper,
    trebleSeries,
    // Ground is 0 and stays uncounted, so the last node's index, 17, is also the count; a node
    // added after trebleSeries must take over here.
    nodeCount = trebleSeries
};

// The DC network: the resistances that set the operating point the pedal rests at.
constexpr double gridLeakA = 9999.89, gridLeakB = 22000.47, plateLoadA = 48949.9, plateLoadB = 49052.76;
constexpr double cathodeResistor = 494.73686, cathodeCapacitor = 22e-6;

// The signal network, fitted to the pedal's small-signal responses (ohms, farads). The plate-to-grid
// capacitors are small: the fit does without them, and 10 pF keeps their states slow enough for the
// trapezoidal rule at the processing rate.
constexpr double inputResistor = 10289.9, inputCapacitor = 1.38857e-7, couplingCapacitor = 8.69393e-8,
                 gridStopper = 10.0, plateToGrid = 1e-11, feedResistor = 10.0;
constexpr double bassCapacitor = 2.15969e-10, lowPassResistor = 51894.9, lowPassCapacitor = 7.24762e-10,
                 trebleCapacitor = 2.19217e-10, trebleResistor = 1.39902e6, highPassLoad = 273809.0,
                 blendPot = 252302.0, shelfCapacitor = 9.40551e-10, shelfResistor = 1.16162e6,
                 bassPot = 2.84972e8, bassShunt = 4518.64, levelPot = 22837.3;
} // namespace

void writeTubeDriverCircuit(TubeDriverModel& model, double eqHi, double eqLow, double level)
{
    // The pots' laws keep eqHi between about 0.0001 and 0.998, so neither half of the blend pot
    // reaches zero ohms: the smallest is about 27.
    const std::array<TK::NetworkResistor, 16> resistors = {{
        {signal, inputSeries, inputResistor},
        {gridA, negative, gridLeakA},
        {plateA, positive, plateLoadA},
        {coupling, gridB, gridStopper},
        {gridB, negative, gridLeakB},
        {plateB, positive, plateLoadB},
        {cathode, negative, cathodeResistor},
        {plateB, toneFeed, feedResistor},
        {bassNode, lowPass, lowPassResistor},
        {highPass, ground, highPassLoad},
        {trebleSeries, highPass, trebleResistor},
        {shelfNode, bassNode, shelfResistor},
        {bassNode, ground, bassShunt + eqLow * bassPot},
        {lowPass, wiper, (1.0 - eqHi) * blendPot},
        {wiper, highPass, eqHi * blendPot},
        {wiper, ground, levelPot},
    }};
    // Level only scales the output, leaving the wiper's load to ground fixed. Currents and ports
    // share one order, grid before plate for each triode, which the kernel's Jacobian rows rely
    // on.
    const TK::NodalCircuit<9, 4, 4, 4> circuit{
        .resistors = resistors,
        .capacitors = {{{gridA, inputSeries, inputCapacitor},
                        {coupling, plateA, couplingCapacitor},
                        {bassNode, toneFeed, bassCapacitor},
                        {trebleSeries, toneFeed, trebleCapacitor},
                        {lowPass, ground, lowPassCapacitor},
                        {toneFeed, shelfNode, shelfCapacitor},
                        {plateA, gridA, plateToGrid},
                        {plateB, gridB, plateToGrid},
                        {cathode, negative, cathodeCapacitor}}},
        .sourceNodes = {negative, signal, positive, ground},
        .currents = {{{gridA, cathode}, {plateA, cathode}, {gridB, cathode}, {plateB, cathode}}},
        .ports = {{{gridA, cathode}, {plateA, cathode}, {gridB, cathode}, {plateB, cathode}}},
        .outputNode = wiper,
        .outputScale = level,
    };
    TK::writeNodalCircuit<nodeCount>(model, circuit);
}

void loadTubeDriverRest(TubeDriverModel& model)
{
    // Each state is its capacitor's first node minus its second. For the first, grid A's 2.0787 uA
    // through 9999.89 ohms drops 0.020787 V below the -12.28 V rail, giving -12.300787 against an
    // input at 0. Capacitors block the tone network's pots from direct current, so no knob shifts
    // these values.
    model.load({-12.300787, -18.218155, -6.2184558, -6.2184558, 2.502859e-14, 6.2184558, 18.201786, 18.53561,
                0.13191459},
               {negativeRail, 0.0, positiveRail, 0.0},
               {2.0787227e-06, 0.00013481133, 1.6888727e-06, 0.00012805694});
}

} // namespace QN::ZRB::FX::VN3
