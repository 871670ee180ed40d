/*
 * Evaluates a digital filter's transfer function on the unit circle, so that tests can compare its
 * gain in decibels with a designed value.
 */
#pragma once

#include <cmath>
#include <complex>
#include <numbers>

// Magnitude of b(z)/a(z) (a0 = 1, a holds a1..aN) at frequency f for sample rate fs.
template <typename T> double magnitudeAt(const T* b, const T* a, int order, double f, double fs)
{
    const std::complex<double> zInv = std::polar(1.0, -2.0 * std::numbers::pi * f / fs);
    std::complex<double> num = 0.0, den = 1.0, power = 1.0;
    for (int k = 0; k <= order; ++k)
    {
        num += double(b[k]) * power;
        // a leaves out a0, so a[k - 1] is coefficient k, and den starts at 1 in its place.
        if (k > 0) den += double(a[k - 1]) * power;
        power *= zInv;
    }
    return std::abs(num / den);
}

template <typename Section> double sectionMagnitudeAt(const Section& s, double f, double fs)
{
    return magnitudeAt(s.b, s.a, Section::order, f, fs);
}

inline double toDb(double magnitude)
{
    return 20.0 * std::log10(magnitude);
}
