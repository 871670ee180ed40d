#pragma once

#include "dsp/amps/framework/PushPullCircuitSolver.h"

#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The laws of the single-ended '57 power stage's two tubes on its six port voltages, in double or single
// precision (the same operations in either): the second triode on plate (1) and grid (2), the output
// pentode on plate (3), grid (4) and screen (5). Their constant divisors are taken as multiplications by
// their inverses, so that an evaluation divides once.
struct Calder57PellinTubes
{
    template <typename Real>
    [[gnu::always_inline]] static TubeCurrents<6, Real> laws(const std::array<Real, 6>& v)
    {
        TubeCurrents<6, Real> out;
        triode(v, out);
        pentode(v, out);
        return out;
    }

    // The triode law: i = E^1.5 / 1060 with E = grid + plate / 100, zero for E <= 0.
    template <typename Real>
    [[gnu::always_inline]] static void triode(const std::array<Real, 6>& v, TubeCurrents<6, Real>& out)
    {
        const Real e = v[2] + v[1] * Real(1.0 / 100.0);
        if (e <= Real(0)) return;
        const Real root = std::sqrt(e);
        out.f[0] = e * root * Real(1.0 / 1060.0);
        const Real slope = root * Real(1.5 / 1060.0);
        out.gradient[0][2] = slope;
        out.gradient[0][1] = slope * Real(1.0 / 100.0);
    }

    // The pentode law: 0.000747 E^1.5 with E = grid + plate / 494 + (plate screen / 8.86) / (plate +
    // screen / 43), limited to 5e-5 plate^2; zero unless plate and screen are positive and E > 0.
    template <typename Real>
    [[gnu::always_inline]] static void pentode(const std::array<Real, 6>& v, TubeCurrents<6, Real>& out)
    {
        const Real plate = v[3], grid = v[4], screen = v[5];
        if (plate <= Real(0) || screen <= Real(0)) return;
        const Real den = plate + screen * Real(1.0 / 43.0);
        const Real inverseDen = Real(1) / den;
        const Real e = grid + plate * Real(1.0 / 494.0) + plate * screen * Real(1.0 / 8.86) * inverseDen;
        if (e <= Real(0)) return;
        const Real root = std::sqrt(e);
        const Real power = Real(0.000747) * e * root;
        const Real square = Real(5e-5) * plate * plate;
        if (square <= power)
        {
            out.f[1] = square;
            out.gradient[1][3] = Real(1e-4) * plate;
            return;
        }
        out.f[1] = power;
        const Real slope = Real(0.000747 * 1.5) * root;
        out.gradient[1][4] = slope;
        const Real inverseSquare = inverseDen * inverseDen;
        out.gradient[1][3] = slope * (Real(1.0 / 494.0) + screen * screen * Real(1.0 / (8.86 * 43.0)) * inverseSquare);
        out.gradient[1][5] = slope * plate * plate * Real(1.0 / 8.86) * inverseSquare;
    }
};

} // namespace QN::ZRB::FX::VN3
