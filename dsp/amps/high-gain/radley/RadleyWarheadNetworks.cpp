/*
 * Turns knob positions into filter numbers by closed formulas, keeping no state between calls. The
 * tone network becomes a four-state continuous system and the mid control an analog second-order
 * section, while an equaliser band is reduced to centre, gain and width. Two taper functions map
 * knob travel to the values that the mid and equaliser formulas take.
 */
#include "dsp/amps/high-gain/radley/RadleyWarheadNetworks.h"

#include "dsp/blocks/filters/Decibels.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3::RadleyWarheadNetworks
{
namespace
{
// Each band's resonator (a s^2 + c s + bk): a and bk.
constexpr std::array<std::array<double, 2>, eqBands> bandConstants{{
    {-2.798874e-4, -50.0},
    {-1.3049439e-4, -73.52941},
    {-4.2732689e-5, -106.38298},
    {-2.3870925e-5, -227.27272},
    {-1.084395e-5, -500.0},
    {-5.2444666e-6, -892.8571},
    {-3.4985926e-6, -2272.7273},
    {-1.9423951e-6, -5000.0},
    {-8.965086e-7, -10638.298},
}};
} // namespace

ContinuousSystem<4> toneNetwork(double t, double b)
{
    // Each k is one over a capacitance, 1e10 for 100 pF, and turns a capacitor's current into its
    // voltage slope. Bass enters in just two diagonal terms, divided by 1 - b and by b, so b must
    // stay off both 0 and 1.
    const double k0 = 1e10, k1 = 1.0 / 33e-9, k3 = 1.0 / 2.2e-9;
    const double e = -1.91075e18 * t * t + 1.9413435e18 * t + 2.03952476e17;
    const double q = 1.91075e18 * t + 1.834105e17;
    const double p10 = 1.0775e14 * t + 1.03435e13, p12 = 8.25e13 * t + 7.92e12,
                 bassLeg = 3.8215e13 * t + 3.66821e12;
    ContinuousSystem<4> s;
    s.a[0] = {-k0 * (-2.525e13 * t * t + 6.37045e13 * t + 6.546622e12) / e,
              k0 * (-2.525e13 * t * t + 2.54895e13 * t + 2.878412e12) / e,
              k0 * (-2.5e13 * t * t + 2.5615e13 * t + 2.42972e12) / e, k0 * (5e10 * t + 4.610769e13) / e};
    s.a[1] = {k1 * p10 / q, -k1 * (p10 / q + bassLeg / ((1.0 - b) * q)), k1 * p12 / q, -k1 * 1.65e11 / q};
    s.a[2] = {-k1 * p12 / q, k1 * p12 / q, -k1 * ((1.075e14 * t + 1.032e13) / q + bassLeg / (b * q)),
              k1 * 2.15e11 / q};
    s.a[3] = {k3 * (3.805e13 * t + 3.85169e12) / e, k3 * (1.65e11 * t - 1.8348e11) / e,
              -k3 * (2.15e11 * t - 2.3908e11) / e, -k3 * 4.616329e13 / e};
    s.b = {-k0 * (2.5e13 * t * t + 1.255e13 * t - 4.48692e13) / e, k1 * (8.25e13 * t + 7.755e12) / q,
           -k1 * (1.075e14 * t + 1.0105e13) / q, k3 * (3.8e13 * t - 4.2256e13) / e};
    s.c = {-1.0, 0.0, 0.0, 0.0};
    return s;
}

AnalogBiquad midSection(float level, float frequency)
{
    // den0 and den2 grow with spread by the same factor, so Level leaves the centre alone: about
    // 216 Hz at Frequency 0 and 2.85 kHz at 1. num1/den1 is about -0.13 at Level 0, -1 at 0.5 and
    // -7.67 at 1.
    const float m = 1.0f - level, f = 1.0f - frequency, m2 = m * m, spread = m - m2;
    const float den0 = 3525.0f * spread + 552.25f;
    const float num1 = 0.15915303f * m2 + 1.9408907f * m2 * f + 0.08626181f * m * f + 0.007073468f * m -
                       2.3312254f * f - 0.19116049f;
    const float den1 = -0.15915303f * m2 - 1.9408907f * m2 * f + 3.968043f * m * f + 0.32537955f * m +
                       0.3040729f * f + 0.024933975f;
    const float den2 = 1.7170433e-6f + 4.1879106e-5f * f + 2.553604e-4f * f * f +
                       spread * (1.0959851e-5f + 2.6731344e-4f * f + 1.62996e-3f * f * f);
    return {{-den0, num1, -den2}, {den0, den1, den2}};
}

float midFrequencyOfKnob(float x)
{
    // Both halves give 0.85 at x = 0.5, so the centre does not jump there.
    return x < 0.5f ? 1.7f * x : 0.85f + 0.3f * (x - 0.5f);
}

float eqBandValueOfKnob(float x)
{
    // The halves mirror each other about 0.5: knob 0.25 gives 0.03125 and 0.75 gives 0.96875.
    if (x <= 0.5f) return 0.5f * std::pow(2.0f * x, 4.0f);
    return 1.0f - 0.5f * std::pow(2.0f * (1.0f - x), 4.0f);
}

namespace
{
// The resonator's two damping terms at band value d: both negative over [0, 1], equal at 0.5.
std::array<double, 2> damping(float d)
{
    return {double(d) * d - 0.71 * d - 0.329, double(d) * d - 1.29 * d - 0.039};
}
} // namespace

EqBandDesign eqBand(int band, float d)
{
    const auto [a, bk] = bandConstants[size_t(band)];
    const auto [c0, c1] = damping(d);
    // Swapping d for 1 - d swaps c0 and c1, so boost and cut share one Q while the gain changes
    // sign, from about -18.5 dB at 0 to +18.5 dB at 1. The paired negatives keep both roots real.
    const double q = std::sqrt(a * bk / (c0 * c1));
    return {float(std::sqrt(bk / a) / (2.0 * std::numbers::pi)), TK::gainToDb(float(c1 / c0)),
            float(0.5437975 * 2.88539 * std::asinh(1.0 / (2.0 * q)))};
}

} // namespace QN::ZRB::FX::VN3::RadleyWarheadNetworks
