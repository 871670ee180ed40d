/*
 * Evaluates closed-form coefficients for the preamp's networks from the knob positions, with the
 * circuit's fixed values already folded into the numbers. The kernel discretizes each four-state
 * result at its sample rate and maps the Volume section bilinearly, so everything here is in
 * continuous time. The functions hold no state and check no ranges; the denominators rely on the
 * callers' limits.
 */
#include "dsp/amps/american/velmira/CalderVelmiraNetworks.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double taperExponent = 3.3219281; // 10 % of the resistance at mid rotation

// Sets only the output row, so each gain network must keep its output as the fourth state and fill
// a and b itself.
ContinuousSystem<4> lastStateOut()
{
    ContinuousSystem<4> s;
    s.c = {0.0, 0.0, 0.0, 1.0};
    return s;
}
} // namespace

ContinuousSystem<4> calderVelmiraGain1Network(double gain1)
{
    // p is zero at both ends of the travel, yet d and r3 keep their constant parts and never
    // vanish for gain1 in 0..1. At 0.5, a is 0.1, p is 0.09 and r3 is 46500.
    const double a = std::pow(gain1, taperExponent), p = a * (1.0 - a);
    const double d = 6.144285223e19 + 2.048095074e22 * p;
    const double k = 2127659649.7201333;
    const double shared = k * (7.5e14 + 2.5e17 * p) / d;
    const double r3 = 1500.0 + 500000.0 * p;
    ContinuousSystem<4> s = lastStateOut();
    s.a[0] = {-2.0203744294946953, -0.025565141404469218, -0.0251873314329746, 0.0};
    s.a[1] = {-5631.618992728711, -5631.618992728711, -5548.393096284445, 0.0};
    s.a[2] = {-shared, -shared, -k * (9.223367904e14 + 3.074455968e17 * a - 2.664836953e17 * a * a) / d,
              k * 4.096190148e16 * a / d};
    // The last state is pulled toward a times the third state, so at a = 0 it gets no drive and
    // decays to zero.
    s.a[3] = {0.0, 0.0, 39215686764.68037 * a / r3, -39215686764.68037 / r3};
    s.b = {0.025565141404469218, 5631.618992728711, shared, 0.0};
    return s;
}

ContinuousSystem<4> calderVelmiraGain2Network(double gain2)
{
    const double a = std::pow(gain2, taperExponent), a2 = a * a;
    const double e = 8.97e14 + 6.9e15 * a - 7.5e15 * a2;
    // Positive over the whole range of a from 0 to 1, as it is concave and about 3.32e19 at one
    // end and 1.10e19 at the other; k2 and k3 divide by it.
    const double f = 3.321353377e19 + 2.554887213e20 * a - 2.777051318e20 * a2;
    const double q = 1.019190258e15 + 7.91825215e15 * a - 7.5e15 * a2;
    const double k2 = 21276595744.68085 / f, k3 = 9803921568.62745 / f;
    ContinuousSystem<4> s = lastStateOut();
    s.a[0] = {-1045.0894346790715, -467.29429304741814, -467.29429304741814, -467.29429304741814};
    s.a[1] = {-2700.7063033772943, -2700.7063033772943, -2700.7063033772943, -2700.7063033772943};
    s.a[2] = {-k2 * e, -k2 * e, -k2 * (1.026595728e15 + 8.010820527e15 * a - 7.5e15 * a2), -k2 * q};
    s.a[3] = {-k3 * e, -k3 * e, -k3 * q, -k3 * (1.29689539e15 + 9.95475645e15 * a - 9.814209432e15 * a2)};
    s.b = {467.29429304741814, 2700.7063033772943, k2 * e, k3 * e};
    return s;
}

ContinuousSystem<4> calderVelmiraToneStack(double bass, double middle, double t)
{
    // Bass must stay above zero because l is proportional to b and divides the last two rows.
    // Middle at zero would still leave e and f positive.
    const double b = std::pow(bass, taperExponent), c = std::pow(middle, taperExponent);
    const double e = 1.3086755649047968e15 + 2.770109464875e14 * c;
    const double f = 4.36995329205e10 + 9.25e9 * c;
    const double h = 157025.76465 + 25000.0 * c;
    const double l = b * (1.0924883230125e16 + 2.3125e15 * c);
    const double o = 4.36995329205e10 + 9.25e9 * c + 3e10 * b;
    constexpr double k2 = 6666666.666666667, k3 = 45454545.45454546;
    ContinuousSystem<4> s;
    s.a[0] = {-17303487.397868052 * (5.477997078e10 + 9.25e9 * c) / e, -6.218277303720594e16 / e,
              6.218277303720594e16 / e, -1.917302168647183e17 / e};
    s.a[1] = {-8e14 / f, -6666666666.666667 * h / f, 6666666666.666667 * h / f, -8e14 / f};
    s.a[2] = {2e17 * b / l, k2 * (3.92564411625e10 + 6.25e9 * c) * b / l,
              -k2 * (4.36995329205e10 + 9.25e9 * c + 3.92564411625e10 * b + 6.25e9 * b * c) / l, k2 * o / l};
    s.a[3] = {-k3 * 9.25e10 * b / l, -1.3636363636363638e18 * b / l, k3 * o / l,
              -k3 * (4.36995329205e10 + 9.25e9 * c + 9.25e10 * b) / l};
    s.b = {1.917302168647183e17 / e, 8e14 / f, -2e17 * b / l, k3 * 9.25e10 * b / l};
    // The first weight is exactly -s.d, so the two must change together. Treble enters here
    // untapered and linearly, and leaves the dynamics alone.
    s.c = {-(9.25e9 * c + 3e10 * t) / f, -(250000.0 * t * h + 3e9 * c) / f,
           (250000.0 * t * h - 6.25e9 * c - 4.36995329205e10) / f, (4.36995329205e10 - 3e10 * t) / f};
    s.d = (9.25e9 * c + 3e10 * t) / f;
    return s;
}

FirstOrderPrototype calderVelmiraVolumeSection(double v)
{
    // The gain at DC is p0 / q0: 0 at v = 0, about 0.244 at 0.5 and 0.476 at 1. q1 never falls
    // below 3.74e7 for v in 0..1, which matters because the caller divides by it.
    return {2.5e11 * v, 0.0, 4.7e11 + 1.175e11 * v - 6.25e10 * v * v, 3.74e7 + 9.35e6 * v * (1.0 - v)};
}

} // namespace QN::ZRB::FX::VN3
