/*
 * Builds the state equations of two linear coupling networks, one for each channel's signal, with
 * both pots in the coefficients of each. The caller discretizes them and can add their outputs
 * when both channels play.
 */
#include "dsp/amps/british-crunch/marlow/MarlowJTM45Couplings.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double taper = 3.321928;
// The pot's track terms of the mixing point (in units of the pots' shares).
constexpr double r0 = 0.5196152423, r1 = 1.924500897, r2 = 1.74954627;

double logTaper(double x)
{
    return std::pow(x, taper);
}
} // namespace

ContinuousSystem<4> jtm45HighTrebleCoupling(double highTreble, double normal)
{
    // The matrix divides by a and by 1 - a, so the clamp keeps the pot off both ends. normal must
    // lie in 0..1 but needs no clamp: q runs from 0.520 at b = 0 to 0.695 at b = 1 and does not
    // reach zero between.
    const double a = logTaper(std::clamp(highTreble, 0.01, 0.999)), b = logTaper(normal);
    const double p = a - 1.0, q = r0 + r1 * b - r2 * b * b;
    ContinuousSystem<4> s;
    s.a[0] = {45.45454545 / p, 45.45454545 / p, 0.0, 45.45454545 / p};
    s.a[1] = {2000.0 / p, 3849.001795 * (r0 + r1 * a - r1 * a * a) / (p * a), 0.0, 2000.0 / (p * a)};
    s.a[2] = {0.0, 0.0, -41.32231405 * (r0 + r1 * b) / q, 79.52483047 * b / q};
    s.a[3] = {14285.71429 / p, 14285.71429 / (p * a), 24993.51815 * b / q,
              14285.71429 * (r1 * a * a - r1 * a + r2 * b * b - r1 * b - r0) / (a * (1.0 - a) * q)};
    s.b = {-45.45454545 / p, -2000.0 / p, 0.0, -14285.71429 / p};
    s.c = {0.0, 0.0, 0.0, 1.0};
    return s;
}

ContinuousSystem<4> jtm45NormalCoupling(double normal, double highTreble)
{
    const double a = logTaper(normal), b = logTaper(std::clamp(highTreble, 0.01, 0.99));
    const double d = 0.9534625892 * b - 1.048808848, f = r2 * b * b - r1 * b, l = r0 + r1 * a - r1 * a * a;
    const double mix = 0.5449770637 + 2.018433569 * a - 2.018433569 * a * a - 0.4954336943 * b -
                       1.834939609 * a * b + 1.834939609 * a * a * b;
    ContinuousSystem<4> s;
    s.a[0] = {43.3392086 / d, 43.3392086 / d, 0.0, -43.3392086 / d};
    s.a[1] = {1906.925178 / d, -4036.867139 * (f - r0) / (d * b), 0.0, -2097.617696 / (d * b)};
    s.a[2] = {0.0, 0.0, -45.45454546 * (r0 + r1 * a) / l, -87.47731351 * a / l};
    s.a[3] = {-13620.89413 / d, -14982.98355 / (d * b), -27492.86996 * a / l,
              14982.98355 * (r1 * a * a - r1 * a + f - r0) / (b * mix)};
    // With normal at 0, a is 0 and so are the input's term into the fourth state and the coupling
    // from the third state, so the channel is silent.
    s.b = {0.0, 0.0, 45.45454546 * (r0 + r1 * a) / l, 27492.86996 * a / l};
    s.c = {0.0, 0.0, 0.0, 1.0};
    return s;
}

} // namespace QN::ZRB::FX::VN3
