#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/NodalCircuit.h"

#include <span>

namespace QN::ZRB::FX::VN3
{

// The continuous system of a linear network of the tube bass preamps from the ideal source holding node
// `source` at u to the voltage of node `output`: its capacitor voltages (from minus to) are the states, in
// the order given; the transconductances carry a triode's amplification.
template <int Nodes, size_t Capacitors, int States = int(Capacitors)>
ContinuousSystem<States> tubeBassNetwork(std::span<const TK::NetworkResistor> resistors,
                                         const std::array<TK::NetworkCapacitor, Capacitors>& capacitors,
                                         int source, int output,
                                         std::span<const TK::NetworkTransconductance> gains = {})
{
    const TK::NodalCircuit<States, 1, 0, 0> circuit{
        .resistors = resistors, .capacitors = capacitors, .sourceNodes = {source}, .outputNode = output};
    TK::NodalSystem<States, 1, 0, 0> nodal;
    TK::writeNodalCircuit<Nodes>(nodal, circuit, gains);
    ContinuousSystem<States> s;
    for (int r = 0; r < States; ++r)
    {
        for (int c = 0; c < States; ++c)
            s.a[size_t(r)][size_t(c)] = nodal.a(r, c);
        s.b[size_t(r)] = nodal.b(r, 0);
        s.c[size_t(r)] = nodal.Co[size_t(r)];
    }
    s.d = nodal.Do[0];
    return s;
}

// A 1 Mohm pot's leg at position p: its end resistance of 1 ohm plus its share.
inline double megohmPotLeg(double p)
{
    return 1.0 + 1e6 * p;
}

} // namespace QN::ZRB::FX::VN3
