#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace QN::ZRB::TK
{

// Elements of a linear circuit between numbered nodes; node 0 is ground.
struct NetworkResistor
{
    int from, to;
    double ohms;
};
struct NetworkCapacitor
{
    int from, to; // its voltage, from minus to, is a state
    double farads;
};
struct NetworkBuffer
{
    int in, out; // an ideal amplifier: V(out) = gain V(in), drawing no current at its input
    double gain;
};
// A linearised tube: the current siemens·(V(plus) - V(minus)) flows through it from node `from` to node
// `to`.
struct NetworkTransconductance
{
    int plus, minus;
    int from, to;
    double siemens;
};

// The one nonlinear element of a circuit: either a current p it draws from a
// node to ground, its port voltage that node's; or an amplifier whose output
// p drives a node from ground, its port voltage the difference of its inputs.
struct NetworkPort
{
    int node;
    int plus, minus;
    bool drivesVoltage;

    static constexpr NetworkPort currentAt(int node) { return {node, node, 0, false}; }
    static constexpr NetworkPort amplifier(int output, int plus, int minus) { return {output, plus, minus, true}; }
};

// The continuous system of a circuit with States capacitors, driven by the
// voltage s of an ideal source at one node, with one port of value p:
//   dx/dt = A x + Bu s + Bi p,   port voltage v = Cp x + Du s + E p.
template <int States> struct PortSystem
{
    std::array<std::array<double, States>, States> A{};
    std::array<double, States> Bu{}, Bi{}, Cp{};
    double Du = 0.0, E = 0.0;
};

// Adds v at (node, col) of a nodal matrix whose rows are the nodes 1.. (ground has no row); a negative
// column, ground's voltage, is left out.
template <typename Matrix> void addToNode(Matrix& m, int node, int col, double v)
{
    if (node > 0 && col >= 0) m[size_t(node - 1)][size_t(col)] += v;
}

// Stamps each resistor's conductance into the node rows. Resistances below a pot's end resistance are
// raised to it, so a pot turned to its end never shorts a node.
template <typename Matrix> void stampResistors(Matrix& m, std::span<const NetworkResistor> resistors)
{
    constexpr double minimumOhms = 10.0;
    for (const NetworkResistor& r : resistors)
    {
        const double g = 1.0 / std::max(r.ohms, minimumOhms);
        addToNode(m, r.from, r.from - 1, g);
        addToNode(m, r.to, r.to - 1, g);
        addToNode(m, r.from, r.to - 1, -g);
        addToNode(m, r.to, r.from - 1, -g);
    }
}

// Stamps each transconductance into the node rows of the nodes its current leaves and enters.
template <typename Matrix>
void stampTransconductances(Matrix& m, std::span<const NetworkTransconductance> transconductances)
{
    for (const NetworkTransconductance& t : transconductances)
        for (const auto& [node, sign] : {std::pair{t.from, 1.0}, std::pair{t.to, -1.0}})
        {
            addToNode(m, node, t.plus - 1, sign * t.siemens);
            addToNode(m, node, t.minus - 1, -sign * t.siemens);
        }
}

// Gauss-Jordan elimination with partial pivoting of the first `size` columns of an augmented matrix,
// over every right-hand column at once: afterwards unknown k of column c is m[k][size + c] / m[k][k].
// False on a zero pivot (a singular circuit).
template <int size, typename Matrix> bool eliminateNodal(Matrix& m)
{
    const int width = int(m[0].size());
    for (int p = 0; p < size; ++p)
    {
        int pivot = p;
        for (int r = p + 1; r < size; ++r)
            if (std::abs(m[size_t(r)][size_t(p)]) > std::abs(m[size_t(pivot)][size_t(p)])) pivot = r;
        std::swap(m[size_t(p)], m[size_t(pivot)]);
        if (m[size_t(p)][size_t(p)] == 0.0) return false;
        for (int r = 0; r < size; ++r)
        {
            if (r == p || m[size_t(r)][size_t(p)] == 0.0) continue;
            const double f = m[size_t(r)][size_t(p)] / m[size_t(p)][size_t(p)];
            for (int c = p; c < width; ++c)
                m[size_t(r)][size_t(c)] -= f * m[size_t(p)][size_t(c)];
        }
    }
    return true;
}

// Solves the circuit's nodal equations once for every state, the input and the
// port (each capacitor held as a voltage source): the capacitor currents give
// the state derivatives and the port node's voltage the port row. Resistances
// below a pot's end resistance are raised to it, so a pot turned to its end
// never shorts a node. A singular circuit (a floating node) gives zero rows
// rather than non-finite ones.
template <int Nodes, int States, int Buffers>
PortSystem<States> nodalPortSystem(std::span<const NetworkResistor> resistors,
                                   const std::array<NetworkCapacitor, States>& capacitors,
                                   const std::array<NetworkBuffer, Buffers>& buffers, int inputNode,
                                   NetworkPort port,
                                   std::span<const NetworkTransconductance> transconductances = {})
{
    // Unknowns: the node voltages, the capacitor currents, the buffers' output currents, the source's
    // current and the current of an amplifier port's output.
    constexpr int size = Nodes + States + Buffers + 2, columns = States + 2;
    std::array<std::array<double, size + columns>, size> m{};
    const auto add = [&m](int node, int col, double v) { addToNode(m, node, col, v); };
    stampResistors(m, resistors);
    stampTransconductances(m, transconductances);
    // A branch whose current leaves `plus` and enters `minus`, its equation in `row`.
    const auto branch = [&](int plus, int minus, int unknown, int row)
    {
        add(plus, unknown, 1.0);
        add(minus, unknown, -1.0);
        if (plus > 0) m[size_t(row)][size_t(plus - 1)] += 1.0;
        if (minus > 0) m[size_t(row)][size_t(minus - 1)] -= 1.0;
    };
    for (int k = 0; k < States; ++k)
    {
        const int row = Nodes + k;
        branch(capacitors[size_t(k)].from, capacitors[size_t(k)].to, row, row);
        m[size_t(row)][size_t(size + k)] = 1.0;
    }
    for (int b = 0; b < Buffers; ++b)
    {
        const int row = Nodes + States + b;
        branch(buffers[size_t(b)].out, 0, row, row);
        if (buffers[size_t(b)].in > 0) m[size_t(row)][size_t(buffers[size_t(b)].in - 1)] -= buffers[size_t(b)].gain;
    }
    const int sourceRow = size - 2, portRow = size - 1;
    branch(inputNode, 0, sourceRow, sourceRow);
    m[size_t(sourceRow)][size_t(size + States)] = 1.0;
    if (port.drivesVoltage)
    {
        branch(port.node, 0, portRow, portRow);
        m[size_t(portRow)][size_t(size + States + 1)] = 1.0;
    }
    else
    {
        m[size_t(portRow)][size_t(portRow)] = 1.0; // no amplifier: its current is 0
        if (port.node > 0) m[size_t(port.node - 1)][size_t(size + States + 1)] = -1.0;
    }

    PortSystem<States> system;
    if (!eliminateNodal<size>(m)) return system;
    const auto solution = [&m](int unknown, int column)
    { return m[size_t(unknown)][size_t(size + column)] / m[size_t(unknown)][size_t(unknown)]; };
    const auto nodeVoltage = [&](int node, int column) { return node > 0 ? solution(node - 1, column) : 0.0; };
    const auto portVoltage = [&](int column) { return nodeVoltage(port.plus, column) - nodeVoltage(port.minus, column); };
    for (int k = 0; k < States; ++k)
    {
        const double perFarad = 1.0 / capacitors[size_t(k)].farads;
        for (int j = 0; j < States; ++j)
            system.A[size_t(k)][size_t(j)] = solution(Nodes + k, j) * perFarad;
        system.Bu[size_t(k)] = solution(Nodes + k, States) * perFarad;
        system.Bi[size_t(k)] = solution(Nodes + k, States + 1) * perFarad;
        system.Cp[size_t(k)] = portVoltage(k);
    }
    system.Du = portVoltage(States);
    system.E = portVoltage(States + 1);
    return system;
}

// Writes a circuit's continuous system into a single-port filter, each value
// rounded to the filter's precision; the filter is discretised afterwards.
template <int N, typename Filter> void writeContinuous(Filter& f, const PortSystem<N>& system)
{
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < N; ++c)
            f.a(r, c) = float(system.A[size_t(r)][size_t(c)]);
        f.Bu[r] = float(system.Bu[size_t(r)]);
        f.Bi[r] = float(system.Bi[size_t(r)]);
        f.Cp[r] = float(system.Cp[size_t(r)]);
    }
    f.Du[0] = float(system.Du);
    f.E[0] = float(system.E);
}

} // namespace QN::ZRB::TK
