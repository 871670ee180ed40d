#pragma once

#include "dsp/amps/framework/Calder57PowerStage.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{

// The two output pentodes of a push-pull '57 power stage: tube A reads its plate, grid and screen at
// port voltages 1, 2, 3, tube B at 4, 5, 6. Each draws (2 / (pi 929.5)) atan(plate / 12) E^1.5 with
// E = grid + screen / 8.7, zero unless the plate voltage and E are positive.
template <int Ports> TubeCurrents<Ports> pushPullTubes(const std::array<double, Ports>& v)
{
    static_assert(Ports >= 7, "two tubes of three port voltages after the supply diode's");
    constexpr double scale = 2.0 / (std::numbers::pi * 929.5);
    TubeCurrents<Ports> out;
    for (int tube = 0; tube < 2; ++tube)
    {
        const int plate = 1 + 3 * tube, grid = plate + 1, screen = plate + 2;
        const double va = v[size_t(plate)];
        const double e = v[size_t(grid)] + v[size_t(screen)] / 8.7;
        if (va <= 0.0 || e <= 0.0) continue;
        const double root = std::sqrt(e);
        const double bend = std::atan(va / 12.0);
        const double ratio = va / 12.0;
        out.f[size_t(tube)] = scale * bend * e * root;
        const double drive = 1.5 * scale * bend * root;
        auto& gradient = out.gradient[size_t(tube)];
        gradient[size_t(plate)] = scale * e * root / (12.0 * (1.0 + ratio * ratio));
        gradient[size_t(grid)] = drive;
        gradient[size_t(screen)] = drive / 8.7;
    }
    return out;
}

// The two pentodes of the push-pull '57-family power stages, each on its plate, grid and screen port
// rows (tube A: rows 1, 2, 3 for column 1; tube B: rows 4, 5, 6 for column 3), by the Koren pentode law:
// zero unless plate and screen are positive; E = (screen / kp) ln(1 + exp(kp (1/8.7 + grid / screen))),
// current = (E^1.35 / 1460) 2 atan(plate / 12), with kp = 48. Its constants put both tubes of the
// stages' operating points at their listed idle currents.
TubeCurrents<7> pushPullPentodes(const std::array<double, 7>& v);

} // namespace QN::ZRB::FX::VN3
