/*
 * Evaluates both pentodes' currents and analytic gradients in double precision, and defines the
 * tables built from the same constants. One law runs once per tube, each call writing only its own
 * tube's entries.
 */
#include "dsp/amps/framework/Calder57PushPullTubes.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double kp = 48.0, inverseMu = 1.0 / 8.7, inverseKvb = 1.0 / 12.0, twoOverKg1 = 2.0 / 1460.0,
                 exponent = 1.35;

void pentode(const std::array<double, 7>& v, int plateRow, int tube, TubeCurrents<7>& out)
{
    const double plate = v[size_t(plateRow)], grid = v[size_t(plateRow + 1)],
                 screen = v[size_t(plateRow + 2)];
    if (plate <= 0.0 || screen <= 0.0) return;
    const double z = kp * (inverseMu + grid / screen);
    // One exponential gives both log(1 + e^z) and its slope e^z / (1 + e^z).
    const double ez = std::exp(std::min(z, 30.0));
    // Past 30, log(1 + e^z) equals z to about 1e-13; the cap on ez keeps the slope from becoming
    // inf / inf.
    const double softplus = z > 30.0 ? z : std::log1p(ez);
    const double e = screen * softplus / kp;
    // Deep in cutoff exp underflows to 0 and so does e, which would make power / e below 0 / 0.
    if (e <= 0.0) return;
    const double sigmoid = ez / (1.0 + ez);
    const double knee = std::atan(plate * inverseKvb);
    const double power = std::pow(e, exponent);
    out.f[size_t(tube)] = twoOverKg1 * power * knee;
    const double perE = twoOverKg1 * exponent * power / e * knee;
    const double ratio = plate * inverseKvb;
    out.gradient[size_t(tube)][size_t(plateRow)] = twoOverKg1 * power * inverseKvb / (1.0 + ratio * ratio);
    out.gradient[size_t(tube)][size_t(plateRow + 1)] = perE * sigmoid;
    // The screen both scales e and divides the grid inside z, hence two terms.
    out.gradient[size_t(tube)][size_t(plateRow + 2)] = perE * (softplus / kp - sigmoid * grid / screen);
}
} // namespace

const TabulatedKorenPentode pushPullPentodeTables{{kp, 8.7, 12.0, 1460.0, exponent}};
// Must follow the tables, since definitions in one file initialise in order.
const NearNodePentodePair pushPullPentodePair{pushPullPentodeTables, 1460.0};

TubeCurrents<7> pushPullPentodes(const std::array<double, 7>& v)
{
    TubeCurrents<7> out;
    pentode(v, 1, 0, out);
    pentode(v, 4, 1, out);
    return out;
}

} // namespace QN::ZRB::FX::VN3
