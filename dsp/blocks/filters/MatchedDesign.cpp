#include "dsp/blocks/filters/MatchedDesign.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace QN::ZRB::TK
{
namespace
{
using Complex = std::complex<double>;

// The roots of c0 + c1·s + c2·s² (one when c2 = 0, none when c1 = c2 = 0).
struct Roots
{
    Complex value[2];
    int count = 0;
};

Roots rootsOf(double c0, double c1, double c2)
{
    Roots r;
    if (c2 != 0.0)
    {
        // The larger root from the formula, the smaller from the product of both: no cancellation.
        const Complex d = std::sqrt(Complex(c1 * c1 - 4.0 * c2 * c0));
        const Complex q = -0.5 * (c1 + (c1 >= 0.0 ? d : -d));
        r.value[r.count++] = q / c2;
        r.value[r.count++] = c0 / q;
    }
    else if (c1 != 0.0)
        r.value[r.count++] = -c0 / c1;
    return r;
}

// The coefficients in powers of z^-1 of the product of (1 - exp(root/fs)·z^-1) over the roots.
void mappedPolynomial(const Roots& roots, double fs, double out[3])
{
    Complex c[3] = {1.0, 0.0, 0.0};
    for (int i = 0; i < roots.count; ++i)
    {
        const Complex z = std::exp(roots.value[i] / fs);
        c[2] -= z * c[1];
        c[1] -= z * c[0];
    }
    for (int k = 0; k < 3; ++k)
        out[k] = c[k].real();
}

Complex atFrequency(const double c[3], double w)
{
    const Complex e = std::polar(1.0, -w);
    return c[0] + e * (c[1] + e * c[2]);
}

// x·y for polynomials whose product has degree 2 at most.
void multiply(const double x[3], const double y[3], double out[3])
{
    for (int n = 0; n < 3; ++n)
    {
        out[n] = 0.0;
        for (int i = 0; i <= n; ++i)
            out[n] += x[i] * y[n - i];
    }
}
} // namespace

void designMatchedSecondOrderD(double* b, double* a, double p0, double p1, double p2, double q0, double q1,
                               double q2, float fs)
{
    const double rate = fs;
    const double p[3] = {p0, p1, p2};
    int origin = 0; // zeros at s = 0
    while (origin < 3 && p[origin] == 0.0)
        ++origin;
    const Roots poles = rootsOf(q0, q1, q2);
    const double r0 = origin < 3 ? p[origin] : 0.0, r1 = origin < 2 ? p[origin + 1] : 0.0,
                 r2 = origin == 0 ? p[2] : 0.0; // the numerator over s^origin
    const Roots zeros = rootsOf(r0, r1, r2);
    const int deficit = poles.count - origin - zeros.count; // zeros at infinity
    if (origin == 3 || deficit < 0)
    {
        bilinearSecondOrderD(b, a, p0, p1, p2, q0, q1, q2, fs);
        return;
    }
    double den[3], finite[3];
    mappedPolynomial(poles, rate, den);
    mappedPolynomial(zeros, rate, finite);
    a[0] = den[1];
    a[1] = den[2];

    // What the factor of the zeros at infinity has to give, squared, at the digital frequency w: the
    // prototype's magnitude times |A| over the mapped finite zeros; each zero at s = 0 contributes
    // |jw·fs / (1 - e^-jw)|, which tends to fs at DC.
    const auto target = [&](double w)
    {
        const Complex s(0.0, w * rate);
        const Complex h = (r0 + s * (r1 + s * r2)) / (q0 + s * (q1 + s * q2));
        const double originRatio = w == 0.0 ? rate : w * rate / (2.0 * std::sin(0.5 * w));
        return std::norm(h) * std::pow(originRatio, 2 * origin) * std::norm(atFrequency(den, w)) /
               std::norm(atFrequency(finite, w));
    };
    const double atDc = std::sqrt(target(0.0)), atNyquist = std::sqrt(target(std::numbers::pi));
    double c[3] = {atDc, 0.0, 0.0};
    if (deficit == 1)
    {
        c[0] = 0.5 * (atDc + atNyquist);
        c[1] = 0.5 * (atDc - atNyquist);
    }
    else if (deficit == 2)
    {
        // c0 + c1 + c2 = atDc, c0 - c1 + c2 = atNyquist and |c(e^-jπ/2)|² = (c0 - c2)² + c1² at fs/4,
        // with c0 >= |c2| (minimum phase).
        const double c1 = 0.5 * (atDc - atNyquist), sum = 0.5 * (atDc + atNyquist);
        const double difference = std::sqrt(std::max(target(0.5 * std::numbers::pi) - c1 * c1, 0.0));
        c[0] = 0.5 * (sum + difference);
        c[1] = c1;
        c[2] = 0.5 * (sum - difference);
    }
    Roots numeratorZeros = zeros;
    for (int i = 0; i < origin; ++i)
        numeratorZeros.value[numeratorZeros.count++] = 0.0;
    double zeroFactor[3];
    mappedPolynomial(numeratorZeros, rate, zeroFactor);
    multiply(zeroFactor, c, b);
    if (r0 / q0 < 0.0)
        for (int k = 0; k < 3; ++k)
            b[k] = -b[k];
}

} // namespace QN::ZRB::TK
