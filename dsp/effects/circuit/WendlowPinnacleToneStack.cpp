/*
 * Turns a Tone and a Contour position into the state-space matrices of the passive network. The
 * knobs change three of the resistances; the capacitors sit in two constant tables, and the
 * overload of write picks the table through the filter's state count. The matrices are left
 * continuous, so a filter must still be discretised at its rate before it runs.
 */
#include "dsp/effects/circuit/WendlowPinnacleToneStack.h"

using namespace QN::ZRB::TK;
using Network = WendlowPinnacleToneStack;

namespace
{
constexpr Network::Branch bassCapacitor{Network::bassLeg, Network::ground, 100e-9};       // C1
constexpr Network::Branch trebleCapacitor{Network::source, Network::trebleLeg, 10e-9};    // C2
constexpr Network::Branch blendCapacitor{Network::blend, Network::ground, 100e-12};       // C3
constexpr Network::Branch contourCapacitor{Network::contourNode, Network::ground, 10e-9}; // C4
constexpr Network::Branch couplingCapacitor{Network::blend, Network::load, 100e-9};       // C5
constexpr Network::Branch outputCapacitor{Network::output, Network::ground, 2.2e-9};      // C6
constexpr Network::Branch modeCapacitor{Network::wiper, Network::ground, 4.7e-9};         // C7

template <int N>
void writeNetwork(LinearStateSpaceFilter<N, double>& filter, const std::array<Network::Branch, N>& capacitors,
                  double t, double k)
{
    const auto system = QN::ZRB::FX::VN3::rcNetworkSystem<Network::nodes, N>(
        Network::resistors(t, k), capacitors, Network::source, Network::sourceResistance, Network::output);
    // Clearing comes first because one entry of C and none of D is written below; the others have
    // to be zero.
    filter.clearSystem();
    for (int r = 0; r < N; ++r)
    {
        for (int j = 0; j < N; ++j)
            filter.a(r, j) = system.a[size_t(r)][size_t(j)];
        filter.b(r) = system.b[size_t(r)];
    }
    // The output is the last state's voltage, which holds only while the output capacitor ends the
    // capacitor array.
    filter.c(N - 1) = 1.0;
}
} // namespace

const std::array<Network::Branch, 6> WendlowPinnacleToneStack::capacitors = {
    bassCapacitor, trebleCapacitor, blendCapacitor, contourCapacitor, couplingCapacitor, outputCapacitor};
// C7 takes index 5 and pushes C6 to index 6, so state 5 belongs to a different capacitor in each
// filter and states cannot be carried across by index.
const std::array<Network::Branch, 7> WendlowPinnacleToneStack::capacitorsWithMode = {
    bassCapacitor,     trebleCapacitor, blendCapacitor, contourCapacitor,
    couplingCapacitor, modeCapacitor,   outputCapacitor};

std::array<Network::Branch, 8> WendlowPinnacleToneStack::resistors(double t, double k)
{
    // At t = 0.5, Ra is 50k and Rb is 12.63k + 50k = 62.63k; their sum stays 112.63k at every t.
    return {{
        {source, bassLeg, 6.8e3},                             // R1
        {trebleLeg, ground, 22e3},                            // R3
        {bassLeg, wiper, t * tonePot},                        // Ra
        {wiper, trebleLeg, toneSeries + (1.0 - t) * tonePot}, // Rb
        {wiper, blend, wiperResistor},                        // Rc
        {blend, contourNode, (1.0 - k) * contourPot},         // the Contour pot
        {load, ground, 100e3},                                // RP
        {load, output, 1e3},                                  // Ro
    }};
}

void WendlowPinnacleToneStack::write(StateSpaceFilter6d& filter, double t, double k)
{
    writeNetwork<6>(filter, capacitors, t, k);
}

void WendlowPinnacleToneStack::write(StateSpaceFilter7d& filter, double t, double k)
{
    writeNetwork<7>(filter, capacitorsWithMode, t, k);
}
