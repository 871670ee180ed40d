#pragma once

#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/NodalNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace QN::ZRB::TK
{

// A nonlinear element's current, leaving node `from` and entering node `to` (a triode's grid current
// runs from its grid to its cathode).
struct NetworkCurrent
{
    int from, to;
};

// A port voltage: V(plus) - V(minus).
struct NetworkVoltage
{
    int plus, minus;
};

// The nodes and elements of a circuit with several voltage inputs and several nonlinear currents, each
// capacitor's voltage a state. Input m holds node sourceNodes[m] at u[m] against ground (node 0: the
// input drives nothing). The output is outputScale V(outputNode).
template <int States, int Inputs, int Currents, int Ports> struct NodalCircuit
{
    std::span<const NetworkResistor> resistors;
    std::array<NetworkCapacitor, States> capacitors;
    std::array<int, Inputs> sourceNodes;
    std::array<NetworkCurrent, Currents> currents;
    std::array<NetworkVoltage, Ports> ports;
    int outputNode = 0;
    double outputScale = 1.0;
};

// The continuous blocks of a circuit in the layout of CircuitModel, held by value: for a linear network
// (no currents, no ports) whose owner copies them into a filter record of its own.
template <int States, int Inputs, int Currents, int Ports> struct NodalSystem
{
    std::array<double, States * States> A{};
    std::array<double, States * Inputs> B{};
    std::array<double, States * Currents> C{};
    std::array<double, Ports * States> D{};
    std::array<double, Ports * Inputs> E{};
    std::array<double, Ports * Currents> F{};
    std::array<double, States> Co{};
    std::array<double, Inputs> Do{};
    std::array<double, Currents> Fo{};

    double& a(int row, int col) { return A[size_t(row * States + col)]; }
    double& b(int row, int input) { return B[size_t(row * Inputs + input)]; }
    double& c(int row, int current) { return C[size_t(row * Currents + current)]; }
    double& d(int port, int col) { return D[size_t(port * States + col)]; }
    double& e(int port, int input) { return E[size_t(port * Inputs + input)]; }
    double& f(int port, int current) { return F[size_t(port * Currents + current)]; }
    void clearSystem() { *this = NodalSystem{}; }
};

// Writes the continuous blocks of `model` (a CircuitModel or a NodalSystem of the circuit's sizes) from
// the circuit's nodal equations, solved once for every state, input and current (each capacitor held as
// a voltage source): the capacitor currents give A, B and C, the port voltages D, E and F, the output
// node Co, Do and Fo. Resistances below a pot's end resistance are raised to it. Transconductances (an
// amplifier's linear gain, a transformer's coupling) are stamped with the resistors. A singular circuit (a
// floating node) leaves the blocks zero.
template <int Nodes, typename Model, int States, int Inputs, int Currents, int Ports>
void writeNodalCircuit(Model& model, const NodalCircuit<States, Inputs, Currents, Ports>& circuit,
                       std::span<const NetworkTransconductance> transconductances = {})
{
    // Unknowns: the node voltages (ground excluded), the capacitor currents and the sources' currents.
    constexpr int size = Nodes + States + Inputs, columns = States + Inputs + Currents;
    std::array<std::array<double, size + columns>, size> m{};
    const auto add = [&m](int node, int col, double v) { addToNode(m, node, col, v); };
    stampResistors(m, circuit.resistors);
    stampTransconductances(m, transconductances);
    // A voltage branch from `plus` to `minus` whose current is `unknown`; its equation V(plus) - V(minus)
    // = the unit of column `column`.
    const auto branch = [&](int plus, int minus, int unknown, int column)
    {
        add(plus, unknown, 1.0);
        add(minus, unknown, -1.0);
        if (plus > 0) m[size_t(unknown)][size_t(plus - 1)] += 1.0;
        if (minus > 0) m[size_t(unknown)][size_t(minus - 1)] -= 1.0;
        m[size_t(unknown)][size_t(size + column)] = 1.0;
    };
    for (int k = 0; k < States; ++k)
        branch(circuit.capacitors[size_t(k)].from, circuit.capacitors[size_t(k)].to, Nodes + k, k);
    for (int s = 0; s < Inputs; ++s)
    {
        const int row = Nodes + States + s;
        if (circuit.sourceNodes[size_t(s)] > 0)
            branch(circuit.sourceNodes[size_t(s)], 0, row, States + s);
        else
            m[size_t(row)][size_t(row)] = 1.0; // an input that drives nothing carries no current
    }
    for (int j = 0; j < Currents; ++j)
    {
        const NetworkCurrent& c = circuit.currents[size_t(j)];
        add(c.from, size + States + Inputs + j, -1.0);
        add(c.to, size + States + Inputs + j, 1.0);
    }

    model.clearSystem();
    if (!eliminateNodal<size>(m)) return;
    const auto solution = [&m](int unknown, int column)
    { return m[size_t(unknown)][size_t(size + column)] / m[size_t(unknown)][size_t(unknown)]; };
    const auto voltage = [&](int node, int column) { return node > 0 ? solution(node - 1, column) : 0.0; };
    for (int col = 0; col < columns; ++col)
    {
        // The column's unit: a state, an input or a current.
        const auto write = [&](double& stateEntry, int k)
        { stateEntry = solution(Nodes + k, col) / circuit.capacitors[size_t(k)].farads; };
        for (int k = 0; k < States; ++k)
            write(col < States            ? model.a(k, col)
                  : col < States + Inputs ? model.b(k, col - States)
                                          : model.c(k, col - States - Inputs),
                  k);
        for (int q = 0; q < Ports; ++q)
        {
            const NetworkVoltage& v = circuit.ports[size_t(q)];
            const double portVoltage = voltage(v.plus, col) - voltage(v.minus, col);
            (col < States            ? model.d(q, col)
             : col < States + Inputs ? model.e(q, col - States)
                                     : model.f(q, col - States - Inputs)) = portVoltage;
        }
        const double out = circuit.outputScale * voltage(circuit.outputNode, col);
        (col < States            ? model.Co[col]
         : col < States + Inputs ? model.Do[col - States]
                                 : model.Fo[col - States - Inputs]) = out;
    }
}

} // namespace QN::ZRB::TK
