/*
 * Builds the state-space form of a passive tone network from its control positions: one state per
 * capacitor, one input and one output. It fills a symmetric conductance matrix, divides it by the
 * common denominator, adds the bass branch, and divides each row by its capacitor to get the state
 * equations. The kernel discretizes the result again whenever a control or the load changes.
 */
#include "dsp/amps/high-gain/ferrow/EndelFerrowToneStack.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

ContinuousSystem<4> ferrowToneStack(double bass, double middle, double treble, double load, bool contour)
{
    const double t = treble, t2 = t * t, m = std::clamp(middle, 0.001, 1.0);
    // The lower limit keeps rb above 0 when middle is 1, so 1 / rb stays finite. At bass 0.5 and
    // middle 0.5, rb is 100000 + 10000 = 110000.
    const double b = std::pow(std::clamp(bass, 0.001, 1.0), 3.3219281), R = load;
    const double rb = 1000000.0 * b + 20000.0 * (1.0 - m);
    // Treble is not clamped here; within 0 to 1, and with a positive load, delta stays above 0.
    const double delta = 4.77731e10 * R + 9.55462e14 * m + 1.1943275e16 * t + 7e9 * m * R + 7.5e14 * t * m -
                         1.0316625e16 * t2 - 1.25e15 * t2 * m;
    std::array<std::array<double, 4>, 4> k{};
    k[0][0] = 350000.0 * R + 7e9 * m + 8.75e10 * t - 6.25e10 * t2;
    k[0][1] = 100000.0 * R + 2e9 * m + 2.5e10 * t + 5e9 * t * m;
    k[0][2] = -100000.0 * R + 5e9 * m - 5e9 * t * m;
    k[0][3] = 350000.0 * R + 6.25e10 * t - 6.25e10 * t2;
    k[1][1] = 165066.0 * R + 20000.0 * m * R + 3.30132e9 * m + 4.12665e10 * t + 5e9 * t * m;
    k[1][2] = -165066.0 * R - 20000.0 * m * R - 1.30132e9 * m;
    k[1][3] = 100000.0 * R - 1.62665e10 * t;
    k[2][2] = 4.77731e10 + 165066.0 * R + 20000.0 * m * R + 6.30132e9 * m - 4.12665e10 * t - 5e9 * t * m;
    k[2][3] = -4.77731e10 - 100000.0 * R + 4.12665e10 * t;
    k[3][3] = 4.77731e10 + 350000.0 * R + 3.75e10 * t - 6.25e10 * t2;
    // Only the upper triangle is written above; this mirrors it before the scaling.
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < i; ++j)
            k[i][j] = k[j][i];
    for (auto& row : k)
        for (double& entry : row)
            entry /= delta;
    // Already a conductance, so it is added after the division by delta. The signs make it act on
    // the difference between states 2 and 3.
    k[2][2] += 1.0 / rb;
    k[3][3] += 1.0 / rb;
    k[2][3] -= 1.0 / rb;
    k[3][2] -= 1.0 / rb;

    const std::array<double, 4> c{10e-9, contour ? 320e-12 : 220e-12, 22e-9, contour ? 10e-9 : 20e-9};
    ContinuousSystem<4> s;
    for (size_t i = 0; i < 4; ++i)
    {
        for (size_t j = 0; j < 4; ++j)
            s.a[i][j] = -k[i][j] / c[i];
        // The input enters through the first column with the opposite sign, so a constant input is
        // balanced once state 0 equals it and the others are 0. The output is then 0 too, since
        // s.d is the negative of s.c[0]: the stack blocks DC.
        s.b[i] = k[i][0] / c[i];
    }
    s.c = {-R * (7e9 * m + 2.5e10 * t) / delta, -R * (2e9 * m + 4.12665e10 * t + 5e9 * t * m) / delta,
           R * (-4.77731e10 - 5e9 * m + 4.12665e10 * t + 5e9 * t * m) / delta,
           R * (4.77731e10 - 2.5e10 * t) / delta};
    s.d = R * (7e9 * m + 2.5e10 * t) / delta;
    return s;
}

} // namespace QN::ZRB::FX::VN3
