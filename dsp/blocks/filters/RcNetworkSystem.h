#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/NodalNetwork.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A two-terminal element between two nodes; node 0 is ground.
struct RcBranch
{
    int from, to;
    double value; // ohms for a resistor, farads for a capacitor
};

// The system from a nodal circuit's source to its port voltage, the port drawing no current.
template <int Caps> ContinuousSystem<Caps> sourceToPortSystem(const TK::PortSystem<Caps>& network)
{
    ContinuousSystem<Caps> s;
    s.a = network.A;
    s.b = network.Bu;
    s.c = network.Cp;
    s.d = network.Du;
    return s;
}

// The continuous system of a passive resistor-capacitor network with Nodes
// nodes besides ground, driven by the input voltage through a source
// resistance into sourceNode and read at outputNode. The Caps capacitor
// voltages (from minus to) are the states, in the order given. The network is
// solved by the shared nodal analysis, the input an ideal source at a node of
// its own behind the source resistance.
template <int Nodes, int Caps, size_t Resistors>
ContinuousSystem<Caps> rcNetworkSystem(const std::array<RcBranch, Resistors>& resistors,
                                       const std::array<RcBranch, Caps>& capacitors, int sourceNode,
                                       double sourceResistance, int outputNode)
{
    constexpr int input = Nodes + 1;
    std::array<TK::NetworkResistor, Resistors + 1> branches;
    for (size_t k = 0; k < Resistors; ++k)
        branches[k] = {resistors[k].from, resistors[k].to, resistors[k].value};
    branches[Resistors] = {input, sourceNode, sourceResistance};
    std::array<TK::NetworkCapacitor, Caps> caps;
    for (size_t k = 0; k < size_t(Caps); ++k)
        caps[k] = {capacitors[k].from, capacitors[k].to, capacitors[k].value};
    // The output node is read as a port that never draws current.
    return sourceToPortSystem(TK::nodalPortSystem<Nodes + 1, Caps, 0>(
        branches, caps, std::array<TK::NetworkBuffer, 0>{}, input, TK::NetworkPort::currentAt(outputNode)));
}

} // namespace QN::ZRB::FX::VN3
