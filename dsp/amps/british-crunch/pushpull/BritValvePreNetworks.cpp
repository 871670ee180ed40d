#include "dsp/amps/british-crunch/pushpull/BritValvePreNetworks.h"

#include "dsp/blocks/filters/BreakpointTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double twoPi = 2.0 * std::numbers::pi;

// The junction's law v = nVt ln(1 + i/Is) + Rs i, through the printed currents 1e-7 A at 0.5 V, 4e-6 A at
// 1 V and 0.6196 A at 2.7 V.
constexpr double emission = 0.136479088, saturation = 2.63157034e-9, series = 0.111510777;

double junctionVoltage(double i)
{
    return emission * std::log1p(i / saturation) + series * i;
}

constexpr int clippingPoints = 2701;
constexpr float clippingRange = 2.7f, clippingSlope = 2.8885446f;
} // namespace

double clippingCurrent(double v)
{
    // The voltage rises with the current: halve the bracket [0, v / Rs] until it is tight.
    const double target = std::abs(v);
    double lo = 0.0, hi = target / series;
    for (int k = 0; k < 200 && hi - lo > 1e-15 * std::max(1.0, hi); ++k)
    {
        const double mid = 0.5 * (lo + hi);
        (junctionVoltage(mid) > target ? hi : lo) = mid;
    }
    return std::copysign(0.5 * (lo + hi), v);
}

void fillClippingCurve(TK::BreakpointTable& table)
{
    std::vector<float> values(clippingPoints);
    for (int k = 0; k < clippingPoints; ++k)
        values[size_t(k)] = float(clippingCurrent(-clippingRange + 2.0 * clippingRange * k / (clippingPoints - 1)));
    table.setUniformValues(values.data(), clippingPoints, -clippingRange, clippingRange, clippingSlope,
                           clippingSlope);
}

double ladderPosition(int step)
{
    constexpr double ladder[12] = {700, 900, 1600, 2900, 7700, 36200, 36200, 7700, 2900, 1600, 900, 700};
    double r = 0.0;
    for (int k = 0; k < std::clamp(step, -6, 6) + 6; ++k)
        r += ladder[k];
    return r / 100000.0;
}

ContinuousSystem<10> britValvePreToneNetwork(const std::array<int, 4>& steps)
{
    // One amplifier between two resistors R (input and feedback); each band's pot spans them, its wiper
    // draws the band's current i into a branch to ground: the pot's halves in parallel, 100 kOhm p (1 - p),
    // the branch's own resistor and an impedance (s^2 + e1 s + e0) / (c1 s + c0), two states. With the
    // amplifier's inputs at one voltage V = u - R sum (1 - p) i and the output u + R sum (2 p - 1) i, the
    // steps at 0 (p = 1/2) are flat and opposite steps mirror each other. A coupling high-pass at 1 Hz
    // before and after. The branches are fitted to the equaliser's gains.
    struct Branch
    {
        double c1, c0, e1, e0, seriesOhms;
    };
    constexpr double feedbackOhms = 2274.26754;
    constexpr Branch branches[4] = {
        {0.0111604665, 1496.492, 1950.54603, 1329913.18, 0.206923384},
        {2.43890526, -720.562675, 1150.81174, 20131620.7, 579.310279},
        {45.2938531, 9112.47137, 39734.3626, 1.40664261e+09, 1775.30327},
        {34.2748703, -87463.4513, 34951.9857, 2.44681675e+09, 644.008549},
    };
    constexpr double coupling = twoPi * 1.0;
    ContinuousSystem<10> s;
    s.a[0][0] = -coupling;
    s.b[0] = 1.0;
    // The band currents i_k = c0 z1 + c1 z2 of the states z1, z2 = z1' of band k at 1 + 2k, 2 + 2k; the
    // row that V takes and the row of the equaliser's output e, both with u = input - coupling x0.
    std::array<double, 10> v{}, e{};
    v[0] = e[0] = -coupling;
    for (int k = 0; k < 4; ++k)
    {
        const double p = ladderPosition(steps[size_t(k)]);
        const Branch& b = branches[k];
        const double wiper = 1e5 * p * (1.0 - p) + b.seriesOhms;
        const size_t z1 = size_t(1 + 2 * k), z2 = z1 + 1;
        s.a[z1][z2] = 1.0;
        s.a[z2][z1] = -(b.e0 + wiper * b.c0);
        s.a[z2][z2] = -(b.e1 + wiper * b.c1);
        v[z1] = -feedbackOhms * (1.0 - p) * b.c0;
        v[z2] = -feedbackOhms * (1.0 - p) * b.c1;
        e[z1] = feedbackOhms * (2.0 * p - 1.0) * b.c0;
        e[z2] = feedbackOhms * (2.0 * p - 1.0) * b.c1;
    }
    for (int k = 0; k < 4; ++k)
    {
        const size_t z2 = size_t(2 + 2 * k);
        for (size_t j = 0; j < 9; ++j)
            s.a[z2][j] += v[j];
        s.b[z2] = 1.0;
    }
    for (size_t j = 0; j < 9; ++j)
        s.a[9][j] = e[j];
    s.a[9][9] = -coupling;
    s.b[9] = 1.0;
    s.c = e;
    s.c[9] = -coupling;
    s.d = 1.0;
    return s;
}

} // namespace QN::ZRB::FX::VN3
