#include "dsp/amps/british-chime/hiamp/HiAmpToneStack.h"

#include "dsp/blocks/filters/NodalCircuit.h"

#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Nodes: 1 the input, 2 the node behind the 100 k feed, 3 and 4 the ends of the bass pot, 5 behind the
// treble capacitor, 6 the middle pot's far end, 7 behind the 220 pF, 8 the output side of the 90 pF,
// 9 the treble network's junction.
constexpr int nodes = 9;
constexpr double bassTrack = 470e3, middleTrack = 100e3;

// The treble network: each resistance at half travel and how its conductance moves with the treble
// position (its logarithm grows by rise (t - 1/2) + bend (t - 1/2)^2), fitted to the stack's
// measured responses.
struct TrebleLeg
{
    int from, to;
    double ohms, rise, bend;
};
constexpr TrebleLeg trebleLegs[] = {
    {5, 6, 286e3, 2.76909551, -5.29176523},     {9, 4, 220e3, 0.0190412253, -0.00416784980},
    {9, 5, 1.43e6, -2.40389077, 2.39817067},    {9, 6, 143e3, -2.41461846, 2.41968977},
    {9, 7, 110e3, 3.49471227, 3.81252194},      {9, 8, 22e3, -24.9560331, 61.6372741},
};
constexpr int fixedCount = 2, potCount = 2;
constexpr int resistorCount = fixedCount + potCount + int(std::size(trebleLegs));
} // namespace

ContinuousSystem<6> hiAmpToneStack(double b, double m, double t)
{
    std::array<TK::NetworkResistor, resistorCount> resistors{{
        {1, 2, 100e3},
        {4, 0, 57e3},
        {3, 4, bassTrack * b},
        {3, 6, middleTrack * m},
    }};
    const double d = t - 0.5;
    for (size_t k = 0; k < std::size(trebleLegs); ++k)
    {
        const TrebleLeg& leg = trebleLegs[k];
        resistors[size_t(fixedCount + potCount) + k] = {leg.from, leg.to,
                                                        leg.ohms * std::exp(-(leg.rise * d + leg.bend * d * d))};
    }
    const TK::NodalCircuit<6, 1, 0, 0> circuit{.resistors = resistors,
                                               .capacitors = {{{2, 3, 47e-9},
                                                               {2, 4, 47e-9},
                                                               {1, 5, 1e-9},
                                                               {6, 3, 1e-9},
                                                               {5, 7, 220e-12},
                                                               {8, 4, 90e-12}}},
                                               .sourceNodes = {1}};
    TK::NodalSystem<6, 1, 0, 0> system;
    TK::writeNodalCircuit<nodes>(system, circuit);
    ContinuousSystem<6> s;
    for (size_t r = 0; r < 6; ++r)
    {
        for (size_t c = 0; c < 6; ++c)
            s.a[r][c] = system.A[r * 6 + c];
        s.b[r] = system.B[r];
    }
    s.c[5] = 1.0;
    return s;
}

} // namespace QN::ZRB::FX::VN3
