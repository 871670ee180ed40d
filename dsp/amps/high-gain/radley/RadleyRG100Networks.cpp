/*
 * Turns the input choice, the channel and the knob positions into linear networks: polynomial
 * coefficients for the input, state-space matrices for the tone stack and for the two transistor
 * stages, with the transistor's current left as a drive. The functions keep nothing between calls.
 * Both stages are closed forms over the same four resistances from gainTerms, so a change there
 * reaches both, while the tone stack is only a list of branches that rcNetworkSystem solves.
 */
#include "dsp/amps/high-gain/radley/RadleyRG100Networks.h"

#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <cmath>

namespace QN::ZRB::FX::VN3::RadleyRG100Networks
{
namespace
{
// The gain pot's sections and the channel's two switched resistances.
struct GainTerms
{
    double p1, p2, rb, rc;
};

GainTerms gainTerms(int channel, double gain)
{
    // The two sections add up to 43502 ohms at every setting, and the extra ohm keeps either from
    // reaching 0. At gain 0.5, g is about 0.186, so p1 is about 35400 and p2 about 8100.
    const double g = std::pow(gain, 2.425);
    return {43500.0 * (1.0 - g) + 1.0, 43500.0 * g + 1.0, channel == 1 ? 22000.0 : 1e-9,
            channel == 1 ? 1e-9 : 1e9};
}
} // namespace

InputNetwork inputNetwork(int input)
{
    // The numerator has no constant term, so DC is blocked. The peak gain is num[1] / den[1]:
    // about 0.86 for input 0 and 0.46 for the other.
    const double x = input == 0 ? 1e9 : 68000.0;
    return {{0.0, 0.01 * x, 0.0}, {x + 68000.0, 0.01161 * x + 697.0, 3.4e-7 * x}};
}

ContinuousSystem<4> toneStack(int channel, double bass, double middle, double treble, double volume)
{
    // Nodes: In 1, J 2, V 3, X 4, T 5, W 6, B 7, D 8, E 9, M 10. Impedances are scaled by 1000 (ohms up,
    // farads down), which leaves the response as it is and lifts the short pot ends above the nodal
    // analysis' smallest resistance.
    constexpr double z = 1000.0;
    // This section lies in parallel with 470 ohms below, so half treble leaves about 461 ohms
    // between T and W.
    const double rt1 = 50000.0 * (1.0 - treble) + 1.0;
    const std::array<RcBranch, 11> resistors{{
        {1, 3, z * (10000.0 * (1.0 - volume) + 1.0)},
        {3, 0, z * (10000.0 * volume + 1.0)},
        {1, 2, z * (channel == 1 ? 1e-9 : 1e9)},
        {3, 4, z * 10000.0},
        {4, 0, z * 10000.0},
        {5, 6, z * rt1 * 470.0 / (rt1 + 470.0)},
        {6, 7, z * (50000.0 * treble + 1.0)},
        {4, 8, z * 4700.0},
        {7, 10, z * (50000.0 * bass * bass + 1.0)},
        {10, 9, z * (2000.0 * (1.0 - middle) + 1.0)},
        {9, 0, z * (2000.0 * middle + 1.0)},
    }};
    const std::array<RcBranch, 4> capacitors{{
        {2, 3, 2e-9 / z},
        {4, 5, 2e-9 / z},
        {8, 7, 220e-9 / z},
        {8, 9, 220e-9 / z},
    }};
    return rcNetworkSystem<10, 4>(resistors, capacitors, 1, 0.0, 6);
}

FetCircuit stage1(int channel, double gain)
{
    const auto [p1, p2, rb, rc] = gainTerms(channel, gain);
    const double rs = rc + 2200.0, l = p1 * p2 + rb * p2 + rb * p1 + 33000.0 * rb + 33000.0 * p1;
    // On channel 0, where rb is nearly 0, this comes down to p2 / (p2 + 33000), about 0.2 at gain
    // 0.5.
    const double q = (p1 * p2 + rb * p1 + rb * p2) / l;
    FetCircuit s;
    s.a = {{{-2127659.574 / rs, 0.0, 0.0},
            {0.0, -45454545.45 * (rb + p1) / l, -45454545.45 * p1 / l},
            {0.0, -2e8 * p1 / l, -2e8 * (p2 + p1 + 33000.0) / l}}};
    s.b3 = {{{0.0, 0.0, 0.0}, {0.0, 45454545.45 * (rb + p1) / l, 0.0}, {0.0, 2e8 * p1 / l, 0.0}}};
    s.k = {4680851064.0 / rs, -1.5e12 * (rb + p1) / l, -6.6e12 * p1 / l};
    s.c = {{{-2200.0 / rs, 0.0, 0.0}, {-2200.0 / rs, 33000.0 * (rb + p1) / l, 33000.0 * p1 / l}}};
    s.d = {{{1.0, 0.0}, {0.0, q}}};
    // The second entry is the first plus eout, since the current crosses both resistances in
    // series. On channel 1 rc is nearly 0 and the first entry all but vanishes; on channel 0 it is
    // close to -2200.
    s.e = {-2200.0 * rc / rs,
           -(35200.0 * rc * p1 * p2 + 35200.0 * rb * rc * p2 + 35200.0 * rb * rc * p1 + 7.26e7 * p1 * p2 +
             7.26e7 * rc * p1 + 7.26e7 * rb * p2 + 7.26e7 * rb * rc + 7.26e7 * rb * p1) /
               (rs * l)};
    s.cout = {0.0, -q, 33000.0 * p1 / l};
    s.dout = {0.0, q};
    s.eout = -33000.0 * (p1 * p2 + rb * p1 + rb * p2) / l;
    return s;
}

FetCircuit stage2(int channel, double gain)
{
    const auto [p1, p2, rb, rc] = gainTerms(channel, gain);
    const double t = rb * p1 * p2 + 34000.0 * p1 * p2 + 34000.0 * rb * p1 + 34000.0 * rb * p2;
    const double s2 = p1 * p2 + rb * p1 + rb * p2;
    const double w = (rb * p1 * p2 + 1000.0 * p1 * p2 + 1000.0 * rb * p1 + 1000.0 * rb * p2) / t;
    const double v = 33000.0 * p2 * (rb + p1) / t, zz = -(33000.0 * rb * p1 * p2 + 3.3e7 * s2) / t;
    FetCircuit s;
    s.a = {{{-2e8 * (p1 * p2 + 34000.0 * p1 + 34000.0 * p2) / t, -2e8 * p1 * p2 / t, 0.0},
            {-5e10 * p1 * p2 / t, -5e10 * s2 / t, 0.0},
            {0.0, 0.0, -45.45454545}}};
    s.b3 = {{{2e8 * p1 * (p2 + 34000.0) / t, -2e8 * p1 * p2 / t, 0.0},
             {5e10 * p2 * (rb + p1) / t, -5e10 * s2 / t, 0.0},
             {0.0, 0.0, 0.0}}};
    s.k = {6.6e12 * p1 * p2 / t, 5e10 * 33000.0 * s2 / t, 100000.0};
    // The first row is the second plus the second state, because w + 33000 * s2 / t = 1. That is
    // why d and e repeat one value for both ports; an edit to either row has to keep this
    // identity.
    s.c = {{{-33000.0 * p1 * p2 / t, w, -1.0}, {-33000.0 * p1 * p2 / t, -33000.0 * s2 / t, -1.0}}};
    s.d = {{{v, w}, {v, w}}};
    s.e = {zz, zz};
    // The second port's row without the third state, which counts in the port voltages but not in
    // the output.
    s.cout = {-33000.0 * p1 * p2 / t, -33000.0 * s2 / t, 0.0};
    s.dout = {v, w};
    s.eout = zz;
    return s;
}

} // namespace QN::ZRB::FX::VN3::RadleyRG100Networks
