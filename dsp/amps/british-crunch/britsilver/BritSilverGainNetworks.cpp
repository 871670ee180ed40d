/*
 * Turns a Gain knob value into the continuous-time matrices of two linear networks. Both builders
 * pass the knob through one taper and fill the matrices with ratios of polynomials in the tapered
 * value a. The input and the first state enter only as their difference, so b is the negated first
 * column of the a matrix. Nothing is kept between calls, so a new knob or switch position needs a
 * new system.
 */
#include "dsp/amps/british-crunch/britsilver/BritSilverGainNetworks.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The exponent is log2(10), so half travel gives 0.1. The cap matters because f1, g1, d and c all
// contain the factor (a - 1): at a = 1 their ratios would become 0/0.
float gainTaper(float gain)
{
    return std::min(std::pow(gain, 3.321928f), 0.9999f);
}

// The clean network's values for one Rhythm position.
struct CleanValues
{
    float p, q, r, s, u, v, w, k1, k2, k3, k4, z3, m, l;
    float z4Scale, z4Slope, z4Offset; // z4 = z4Scale (z4Slope a + z4Offset)
};
constexpr CleanValues rhythmOn{5.0f,    2.0f,      435.0f, 14.0f,       1000.0f,     1035.0f,
                               414.0f,  1.3636363e10f,      3e11f,       2.5e7f,      81.08108f,
                               -0.2702702581882477f, 400.0f, -10500000.0f, -540.5405f, 28515.0f, 791.0f};
constexpr CleanValues rhythmOff{50.0f,  23.0f,       4950.0f, 161.0f,     10000.0f,    10350.0f,
                                4761.0f, 1.6363636e11f,       3.6e12f,    16666667.0f, 12000.0f,
                                -3.3333332538604736f, 4600.0f, -1.26e8f, -1120000.0f, 1800.0f, 49.0f};
} // namespace

ContinuousSystem<3> britSilverLeadGainNetwork(float gain)
{
    const float a = gainTaper(gain), a2 = a * a;
    const float c1 = 10.0f * a + 1.0f, d1 = 30.0f * a + 1.0f;
    const float f1 = 10.0f * a2 - 9.0f * a - 1.0f, g1 = 30.0f * a2 - 29.0f * a - 1.0f;
    const float r0 = 909.0909f * c1 / d1, r2 = 3333333.3f * a / d1;
    ContinuousSystem<3> s;
    s.a = {{{-r0, -r0, -9090.909f * a / d1},
            {-20000.0f * f1 / g1, -1000.0f * (200.0f * a2 - 210.0f * a - 21.0f) / g1, -200000.0f * (a2 - a) / g1},
            {-r2, -r2, -30303.031f * (185.0f * a + 8.0f) / d1}}};
    s.b = {r0, 20000.0f * f1 / g1, r2};
    s.c = {0.0, 0.0, 1.0};
    return s;
}

ContinuousSystem<4> britSilverCleanGainNetwork(float gain, bool rhythm)
{
    const CleanValues& k = rhythm ? rhythmOn : rhythmOff;
    const float a = gainTaper(gain), a2 = a * a;
    const float f = k.p * a + k.q, d = k.p * a2 - (k.p - k.q) * a - k.q;
    const float e = k.r * a + k.s, c = k.r * a2 - (k.r - k.s) * a - k.s;
    // With Rhythm on and gain 0.5, a is 0.1, f is 2.5 and e is 57.5, which makes r0 about 395. At
    // gain 0 both h and m vanish, and with them the whole output row.
    const float r0 = 9090.909f * f / e, r1 = 200000.0f * d / c, h = k.k4 * a / e, m = k.m * a / e;
    ContinuousSystem<4> s;
    s.a = {{{-r0, -r0, 0.0f, k.k1 * a / e},
            {-r1, -1000.0f * (k.u * a2 - k.v * a - k.w) / c, 0.0f, k.k2 * (a2 - a) / c},
            {0.0f, 0.0f, 0.0f, k.k3},
            {-h, -h, k.z3, k.z4Scale * (k.z4Slope * a + k.z4Offset) / e}}};
    s.b = {r0, r1, 0.0f, h};
    s.c = {-m, -m, 0.0f, k.l * a / e};
    s.d = m;
    return s;
}

} // namespace QN::ZRB::FX::VN3
