/*
 * Turns the Preamp and Gain knob positions into resistor values, lists both stages as nodes and
 * parts, and has writeNodalCircuit fill each model from its list. The same leg and load values
 * feed the plate read-out and the DC rest search, so a changed part moves all of them together. A
 * rest point is found first with brit9000RestPoint, then loaded into both models by
 * loadBrit9000Rest.
 */
#include "dsp/amps/british-crunch/brit9000/Brit9000Circuits.h"

#include "dsp/amps/british-crunch/brit9000/Brit9000Curves.h"
#include "dsp/blocks/filters/NodalCircuit.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double potOhms = 1e6;
constexpr double stopper = 68000.0, cathode = 1485.0, plateLoad = 220000.0, gainFloor = 22000.0;

// The extra ohm keeps either pot leg from reaching zero at the knob's ends: at t = 1 the upper leg
// is 1 ohm and the lower 1000001.
double preampUpper(double t) { return 1.0 + potOhms * (1.0 - t); }
double preampLower(double t) { return 1.0 + potOhms * t; }
double gainUpper(double g) { return potOhms * g + gainFloor; }
double gainLower(double g) { return 1.0 + 10000.0 + potOhms * (1.0 - g); }
} // namespace

double brit9000PlateReference()
{
    return brit9000Supply - plateLoad * Brit9000Curves::restPlateCurrent;
}

void writeBrit9000TriodeCircuit(Brit9000TriodeCircuit::Model& model, double preamp, double g)
{
    // Nodes: 1 the signal, 2 behind the coupling cap (the pot's top), 3 the wiper, 4 the grid, 5 the
    // cathode, 6 the plate, 7 the supply, 8 behind the Gain leg, 9 and 10 between the shelving cells.
    const TK::NetworkResistor resistors[] = {{2, 3, preampUpper(preamp)}, {3, 0, preampLower(preamp)},
                                             {3, 4, stopper},             {5, 0, cathode},
                                             {7, 6, plateLoad},           {6, 8, gainUpper(g)},
                                             {9, 10, 100000.0},           {10, 0, 10000.0}};
    // Node 0 is ground. The supply takes the third source slot, where loadBrit9000Rest puts its
    // 280 V, and the order of the capacitors is the order of the states there.
    const TK::NodalCircuit<6, 4, 2, 1> circuit{
        .resistors = resistors,
        .capacitors = {{{1, 2, 22e-9}, {4, 5, 120e-12}, {0, 5, 1e-6}, {8, 9, 22e-9}, {9, 10, 1e-9}, {10, 0, 100e-9}}},
        .sourceNodes = {1, 0, 7, 0},
        .currents = {{{4, 5}, {6, 5}}},
        .ports = {{{4, 5}}},
        .outputNode = 6};
    // The 10 is the highest node number in the lists above, so a node added there must raise it.
    TK::writeNodalCircuit<10>(model, circuit);
}

void writeBrit9000ClipCircuit(Brit9000ClipCircuit::Model& model, double g)
{
    // Nodes: 1 the plate voltage, 2 behind the coupling cap, 3 the diodes, 4 the bright cap's resistor
    // end, 5 the shelving cell's midpoint.
    const TK::NetworkResistor resistors[] = {{2, 0, 1e6},       {2, 3, gainLower(g)}, {2, 4, 33000.0},
                                             {3, 5, 220000.0},  {3, 0, 470000.0}};
    const TK::NodalCircuit<4, 4, 1, 1> circuit{.resistors = resistors,
                                               .capacitors = {{{1, 2, 22e-9}, {4, 3, 1e-9}, {5, 0, 4.7e-9}, {3, 0, 470e-12}}},
                                               .sourceNodes = {1, 0, 0, 0},
                                               .currents = {{{3, 0}}},
                                               .ports = {{{3, 0}}},
                                               .outputNode = 3};
    TK::writeNodalCircuit<5>(model, circuit);
}

Brit9000Readout brit9000Readout(double g)
{
    const double rg = gainUpper(g), f = rg + plateLoad;
    // Kirchhoff's law at the plate, multiplied through by plateLoad * rg. At g = 0, rg is 22000
    // and f 242000, giving r = 0.909, m = 0.091 and q = -20000.
    return {plateLoad / f, rg / f, -plateLoad * rg / f, f};
}

Brit9000RestPoint brit9000RestPoint(const TK::BreakpointTable2& triode, double preamp)
{
    // No current through the coupling caps: the grid sits at -(lower leg + stopper) Ig, the cathode at
    // 1485 (Ig + Ip); the grid-cathode voltage solves grid - cathode = v, found by halving.
    const double gridPath = preampLower(preamp) + stopper;
    const auto excess = [&](double v)
    {
        const auto i = triode.lookupGiven(float(v));
        return -gridPath * i.y1 - cathode * (double(i.y1) + i.y2) - v;
    };
    double lo = Brit9000Curves::triodeFirstX, hi = 0.2;
    for (int k = 0; k < 60; ++k)
    {
        // A positive excess puts the root above mid, so lo moves up. If excess keeps one sign over
        // the range, the search closes on an end of it.
        const double mid = 0.5 * (lo + hi);
        (excess(mid) > 0.0 ? lo : hi) = mid;
    }
    Brit9000RestPoint rest;
    rest.gridCathode = 0.5 * (lo + hi);
    const auto i = triode.lookupGiven(float(rest.gridCathode));
    rest.gridCurrent = i.y1;
    rest.plateCurrent = i.y2;
    rest.plateVoltage = brit9000Supply - plateLoad * rest.plateCurrent;
    const double wiper = -preampLower(preamp) * rest.gridCurrent;
    // Each state is its capacitor's first node voltage minus its second. With no current in the
    // Gain leg, node 8 sits at the plate voltage and nodes 9 and 10 at zero.
    rest.triodeState = {-wiper,
                        rest.gridCathode,
                        -cathode * (rest.gridCurrent + rest.plateCurrent),
                        rest.plateVoltage,
                        0.0,
                        0.0};
    return rest;
}

void loadBrit9000Rest(const Brit9000RestPoint& rest, Brit9000TriodeCircuit::Model& triode,
                      Brit9000ClipCircuit::Model& clip)
{
    const auto& x = rest.triodeState;
    triode.load({x[0], x[1], x[2], x[3], x[4], x[5]}, {0.0, 0.0, brit9000Supply, 0.0},
                          {rest.gridCurrent, rest.plateCurrent}, {rest.gridCathode});
    const double input = rest.plateVoltage - brit9000PlateReference();
    // The coupling cap holds the whole input, leaving the diodes at zero volts and no current.
    clip.load({input, 0.0, 0.0, 0.0}, {input, 0.0, 0.0, 0.0}, {0.0}, {0.0});
}

} // namespace QN::ZRB::FX::VN3
