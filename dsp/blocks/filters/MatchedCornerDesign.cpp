#include "dsp/blocks/filters/MatchedCornerDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace QN::ZRB::TK
{
namespace
{
using Complex = std::complex<double>;
constexpr int maxOrder = 4;
constexpr double heldAngle = 1.2; // w / 2fs above which the prewarp holds still (0.76 of Nyquist)

struct Roots
{
    std::array<Complex, maxOrder> at{};
    int count = 0;
    double lead = 0.0; // the highest non-zero coefficient
};

// The roots of c[0..n]: the zero ones counted off, the rest by Durand-Kerner on the polynomial scaled
// so that its roots gather around magnitude 1.
Roots rootsOf(const double* c, int n)
{
    Roots r;
    int top = n;
    while (top > 0 && c[top] == 0.0)
        --top;
    r.lead = c[top];
    r.count = top;
    int low = 0;
    while (low < top && c[low] == 0.0)
        ++low;
    const int m = top - low;
    if (m == 0) return r;
    const double scale = std::pow(std::fabs(c[low] / c[top]), 1.0 / m);
    std::array<double, maxOrder + 1> monic{};
    for (int k = 0; k <= m; ++k)
        monic[size_t(k)] = c[low + k] / c[top] * std::pow(scale, k - m);
    std::array<Complex, maxOrder> z{};
    for (int k = 0; k < m; ++k)
        z[size_t(k)] = std::pow(Complex(0.4, 0.9), k);
    for (int iteration = 0; iteration < 500; ++iteration)
    {
        double moved = 0.0;
        for (int k = 0; k < m; ++k)
        {
            Complex value = 1.0, denominator = 1.0;
            for (int j = m - 1; j >= 0; --j)
                value = value * z[size_t(k)] + monic[size_t(j)];
            for (int j = 0; j < m; ++j)
                if (j != k) denominator *= z[size_t(k)] - z[size_t(j)];
            const Complex step = value / denominator;
            z[size_t(k)] -= step;
            moved = std::max(moved, std::abs(step));
        }
        if (moved < 1e-14) break;
    }
    for (int k = 0; k < m; ++k)
        r.at[size_t(low + k)] = z[size_t(k)] * scale;
    return r;
}

using Poly = std::array<Complex, maxOrder + 1>; // in powers of z^-1

// poly times c0 + c1 z^-1.
void multiply(Poly& poly, Complex c0, Complex c1)
{
    for (int j = maxOrder; j >= 0; --j)
        poly[size_t(j)] = poly[size_t(j)] * c0 + (j > 0 ? poly[size_t(j - 1)] * c1 : Complex(0.0));
}

// s - root by the bilinear rule prewarped to the root's frequency, without its 1/(1 + z^-1).
void multiplyByRoot(Poly& poly, Complex root, double fs)
{
    const double angle = std::min(std::abs(root) / (2.0 * fs), heldAngle);
    const double k = angle > 1e-9 ? 2.0 * fs * angle / std::tan(angle) : 2.0 * fs;
    multiply(poly, k - root, -(k + root));
}
} // namespace

void designMatchedCorners(float* b, float* a, const double* p, const double* q, int n, float fs)
{
    const Roots zeros = rootsOf(p, n);
    Roots poles = rootsOf(q, n);
    // The poles by magnitude, lowest first (an insertion sort of at most four).
    for (int i = 1; i < poles.count; ++i)
        for (int j = i; j > 0 && std::abs(poles.at[size_t(j)]) < std::abs(poles.at[size_t(j - 1)]); --j)
            std::swap(poles.at[size_t(j)], poles.at[size_t(j - 1)]);
    const double rate = fs;
    Poly num{}, den{};
    num[0] = zeros.lead / poles.lead;
    den[0] = 1.0;
    for (int k = 0; k < zeros.count; ++k)
    {
        multiplyByRoot(num, zeros.at[size_t(k)], rate);
        multiplyByRoot(den, poles.at[size_t(k)], rate);
    }
    for (int k = zeros.count; k < poles.count; ++k)
    {
        const Complex pole = poles.at[size_t(k)];
        if (std::fabs(pole.imag()) > 1e-9 * std::abs(pole))
        {
            multiply(num, 1.0, 1.0);
            multiplyByRoot(den, pole, rate);
            continue;
        }
        // 1/(s - pole) as g (1 + beta z^-1)/(1 - e^(pT) z^-1): its DC gain and its gain at Nyquist.
        const double x = pole.real(), e = std::exp(x / rate);
        const double dc = -1.0 / x, nyquist = 1.0 / std::hypot(std::numbers::pi * rate, x);
        const double g = 0.5 * ((1.0 - e) * dc + (1.0 + e) * nyquist);
        multiply(num, g, (1.0 - e) * dc - g);
        multiply(den, 1.0, -e);
    }
    const Complex a0 = den[0];
    for (int j = 0; j <= n; ++j)
        b[j] = float((num[size_t(j)] / a0).real());
    for (int j = 1; j <= n; ++j)
        a[j - 1] = float((den[size_t(j)] / a0).real());
}

} // namespace QN::ZRB::TK
