#pragma once

#include "dsp/amps/framework/ThreeKnobToneStack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace QN::ZRB::FX::VN3
{

// A two-terminal element between two nodes; node 0 is ground.
struct RcBranch
{
    int from, to;
    double value; // ohms for a resistor, farads for a capacitor
};

// The continuous system of a passive resistor-capacitor network with Nodes
// nodes besides ground, driven by the input voltage through a source
// resistance into sourceNode and read at outputNode. The Caps capacitor
// voltages (from minus to) are the states, in the order given. Each column of
// A and B comes from one solve of the resistive network with the capacitors
// held as voltage sources: their currents give the state derivatives.
template <int Nodes, int Caps, size_t Resistors>
ContinuousSystem<Caps> rcNetworkSystem(const std::array<RcBranch, Resistors>& resistors,
                                       const std::array<RcBranch, Caps>& capacitors, int sourceNode,
                                       double sourceResistance, int outputNode)
{
    constexpr int size = Nodes + Caps, columns = Caps + 1;
    constexpr double minimumOhms = 10.0; // the end resistance of a pot
    std::array<std::array<double, size + columns>, size> m{};
    const auto stamp = [&m](int from, int to, double g)
    {
        if (from > 0) m[size_t(from - 1)][size_t(from - 1)] += g;
        if (to > 0) m[size_t(to - 1)][size_t(to - 1)] += g;
        if (from > 0 && to > 0)
        {
            m[size_t(from - 1)][size_t(to - 1)] -= g;
            m[size_t(to - 1)][size_t(from - 1)] -= g;
        }
    };
    for (const RcBranch& r : resistors)
        stamp(r.from, r.to, 1.0 / std::max(r.value, minimumOhms));
    const double gs = 1.0 / std::max(sourceResistance, minimumOhms);
    stamp(sourceNode, 0, gs);
    m[size_t(sourceNode - 1)][size + Caps] = gs; // right-hand side of the input column
    for (int k = 0; k < Caps; ++k)
    {
        const RcBranch& c = capacitors[size_t(k)];
        const size_t row = size_t(Nodes + k);
        if (c.from > 0)
        {
            m[size_t(c.from - 1)][row] += 1.0;
            m[row][size_t(c.from - 1)] += 1.0;
        }
        if (c.to > 0)
        {
            m[size_t(c.to - 1)][row] -= 1.0;
            m[row][size_t(c.to - 1)] -= 1.0;
        }
        m[row][size_t(size + k)] = 1.0; // right-hand side: unit capacitor voltage
    }
    for (int p = 0; p < size; ++p)
    {
        int pivot = p;
        for (int r = p + 1; r < size; ++r)
            if (std::abs(m[size_t(r)][size_t(p)]) > std::abs(m[size_t(pivot)][size_t(p)])) pivot = r;
        std::swap(m[size_t(p)], m[size_t(pivot)]);
        for (int r = 0; r < size; ++r)
        {
            if (r == p || m[size_t(r)][size_t(p)] == 0.0) continue;
            const double f = m[size_t(r)][size_t(p)] / m[size_t(p)][size_t(p)];
            for (int c = p; c < size + columns; ++c)
                m[size_t(r)][size_t(c)] -= f * m[size_t(p)][size_t(c)];
        }
    }
    const auto solution = [&m](int unknown, int column)
    { return m[size_t(unknown)][size_t(size + column)] / m[size_t(unknown)][size_t(unknown)]; };
    ContinuousSystem<Caps> s;
    for (int k = 0; k < Caps; ++k)
    {
        const double farads = capacitors[size_t(k)].value;
        for (int j = 0; j < Caps; ++j)
            s.a[size_t(k)][size_t(j)] = solution(Nodes + k, j) / farads;
        s.b[size_t(k)] = solution(Nodes + k, Caps) / farads;
    }
    for (int j = 0; j < Caps; ++j)
        s.c[size_t(j)] = solution(outputNode - 1, j);
    s.d = solution(outputNode - 1, Caps);
    return s;
}

} // namespace QN::ZRB::FX::VN3
