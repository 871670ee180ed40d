// The six-state tone stack of the six-knob American head.
#include "dsp/amps/american/calder/CalderQW500Kernel.h"

#include "dsp/blocks/filters/NodalNetwork.h"

#include <array>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The mid/treble network, its nodes: 1 the notch arm, 2 the foot of the mid pot, 3 the notch output,
// 4 between the two treble caps, 5 the treble wiper, 6 the network's input behind the driving stage's
// output resistance, 7 the driving stage, 8 the top of the treble pot. The notch output and the treble
// wiper feed the virtual ground of the output amplifier through their summing resistors. Resistor
// values fitted to the stack's measured responses; capacitors as built.
constexpr int networkNodes = 8, sourceNode = 7, notchOutput = 3, trebleWiper = 5;
constexpr double sourceResistor = 100.0;
constexpr double armResistor = 1804.0;     // notch arm to the mid pot
constexpr double midPot = 12790.0;         // as a variable resistor to ground
constexpr double bridgeResistor = 27902.0; // across the notch
constexpr double notchSumming = 339800.0;  // notch output to the virtual ground
constexpr double trebleShunt = 9628.0;     // between the treble caps to ground
constexpr double treblePot = 16850.0;      // as a divider from the second treble cap to ground
constexpr double trebleSumming = 76049.0;  // treble wiper to the virtual ground
constexpr double feedback = 49162.0;       // the output amplifier's feedback resistor
constexpr std::array<TK::NetworkCapacitor, 5> capacitors{{
    {6, 1, 47e-9},  // input to the notch arm
    {1, 3, 47e-9},  // notch arm to the notch output
    {3, 0, 1e-9},   // notch output to ground
    {4, 8, 3.3e-9}, // second treble cap, to the top of the treble pot
    {6, 4, 4.7e-9}, // first treble cap
}};

// The bass branch: 100 nF fed through 33 kOhm, loaded by 180 kOhm and the bass pot's two halves in
// parallel; the pot's share of the branch current reaches the virtual ground.
constexpr double bassFeed = 33000.0, bassLoad = 180000.0, bassPot = 250000.0, bassCap = 100e-9;
} // namespace

void CalderQW500Kernel::writeToneStack(TK::StateSpaceFilter6d& s, double bass, double mid, double treble)
{
    const std::array<TK::NetworkResistor, 9> resistors{{
        {7, 6, sourceResistor},
        {4, 0, trebleShunt},
        {1, 2, armResistor},
        {2, 0, midPot * mid},
        {6, 3, bridgeResistor},
        {3, 0, notchSumming},
        {8, 5, treblePot * (1.0 - treble)},
        {5, 0, treblePot * treble},
        {5, 0, trebleSumming},
    }};
    const std::span<const TK::NetworkResistor> elements(resistors);
    const auto notch = TK::nodalPortSystem<networkNodes, 5, 0>(elements, capacitors, {}, sourceNode,
                                                               TK::NetworkPort::currentAt(notchOutput));
    const auto wiper = TK::nodalPortSystem<networkNodes, 5, 0>(elements, capacitors, {}, sourceNode,
                                                               TK::NetworkPort::currentAt(trebleWiper));
    for (int i = 0; i < 5; ++i)
    {
        for (int j = 0; j < 5; ++j)
            s.a(i, j) = notch.A[size_t(i)][size_t(j)];
        s.b(i) = notch.Bu[size_t(i)];
        s.c(i) = -feedback * (notch.Cp[size_t(i)] / notchSumming + wiper.Cp[size_t(i)] / trebleSumming);
    }
    const double parallel = bassPot * bass * (1.0 - bass);
    s.a(5, 5) = -(1.0 / bassFeed + 1.0 / (parallel + bassLoad)) / bassCap;
    s.b(5) = 1.0 / (bassFeed * bassCap);
    s.c(5) = -feedback * bass / (parallel + bassLoad);
    s.d() = -feedback * (notch.Du / notchSumming + wiper.Du / trebleSumming);
}

} // namespace QN::ZRB::FX::VN3
