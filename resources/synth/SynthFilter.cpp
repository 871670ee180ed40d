/*
 * Supplies the signal tools of the synthesisers: second-order filters designed from a frequency,
 * and helpers that work on whole impulse responses. A design function returns coefficients, which
 * filteredImpulse applies in sequence to a unit impulse; the helpers then combine, fade or scale
 * the result. Filters hold no signal history, so one object can serve several buffers.
 */
#include "resources/synth/SynthFilter.h"

#include <cmath>
#include <complex>

namespace Resources
{
namespace
{
constexpr double pi = 3.14159265358979323846;
}

// Dividing by a0 here lets apply leave that coefficient out.
SynthFilter::SynthFilter(double nb0, double nb1, double nb2, double a0, double na1, double na2)
    : b0(nb0 / a0), b1(nb1 / a0), b2(nb2 / a0), a1(na1 / a0), a2(na2 / a0)
{
}

SynthFilter SynthFilter::lowpass(double hz, double q, double fs)
{
    // The corner must lie between 0 and fs / 2, where sin(w) is positive; this holds for the other
    // designs too.
    const double w = 2 * pi * hz / fs, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

SynthFilter SynthFilter::highpass(double hz, double q, double fs)
{
    const double w = 2 * pi * hz / fs, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

SynthFilter SynthFilter::peak(double hz, double gainDb, double q, double fs)
{
    // The root of the linear gain, as the numerator and denominator each contribute it once at the
    // centre: +6 dB gives a = 1.413 and a gain of 1.995. At 0 dB both sides are equal and the
    // filter changes nothing.
    const double a = std::pow(10.0, gainDb / 40), w = 2 * pi * hz / fs, c = std::cos(w);
    const double alpha = std::sin(w) / (2 * q);
    return {1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a};
}

SynthFilter SynthFilter::lowShelf(double hz, double gainDb, double fs)
{
    // The gain is a * a at 0 Hz and falls to 1 at fs / 2; highShelf mirrors this.
    const double a = std::pow(10.0, gainDb / 40), w = 2 * pi * hz / fs, c = std::cos(w);
    const double beta = std::sin(w) * std::sqrt(2 * a);
    return {a * ((a + 1) - (a - 1) * c + beta), 2 * a * ((a - 1) - (a + 1) * c),
            a * ((a + 1) - (a - 1) * c - beta), (a + 1) + (a - 1) * c + beta,
            -2 * ((a - 1) + (a + 1) * c),       (a + 1) + (a - 1) * c - beta};
}

SynthFilter SynthFilter::highShelf(double hz, double gainDb, double fs)
{
    const double a = std::pow(10.0, gainDb / 40), w = 2 * pi * hz / fs, c = std::cos(w);
    const double beta = std::sin(w) * std::sqrt(2 * a);
    return {a * ((a + 1) + (a - 1) * c + beta), -2 * a * ((a - 1) + (a + 1) * c),
            a * ((a + 1) + (a - 1) * c - beta), (a + 1) - (a - 1) * c + beta,
            2 * ((a - 1) - (a + 1) * c),        (a + 1) - (a - 1) * c - beta};
}

void SynthFilter::apply(std::vector<double>& samples) const
{
    // Each call starts from silence, so a signal split over two calls would not filter like one
    // whole.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& s : samples)
    {
        const double y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = s;
        y2 = y1;
        y1 = y;
        s = y;
    }
}

std::vector<double> filteredImpulse(const std::vector<SynthFilter>& filters, std::size_t n, std::size_t at)
{
    std::vector<double> h(n, 0.0);
    // A position past the end leaves the buffer silent.
    if (at < n) h[at] = 1.0;
    for (const auto& f : filters)
        f.apply(h);
    return h;
}

void addDelayed(std::vector<double>& out, const std::vector<double>& in, std::size_t delay, double gain)
{
    // Adds to what is there and never grows `out`; samples delayed past its end are dropped.
    for (std::size_t i = 0; i + delay < out.size() && i < in.size(); ++i)
        out[i + delay] += gain * in[i];
}

double magnitudeAt(const std::vector<double>& h, double hz, double fs)
{
    std::complex<double> sum = 0;
    // One term of a Fourier sum, turned by a fixed angle per sample, so hz need not fall on a bin
    // of the buffer's length.
    const std::complex<double> step = std::polar(1.0, -2 * pi * hz / fs);
    std::complex<double> turn = 1;
    for (double x : h)
    {
        sum += x * turn;
        turn *= step;
    }
    return std::abs(sum);
}

void normaliseAt(std::vector<double>& h, double hz, double fs, double target)
{
    const double m = magnitudeAt(h, hz, fs);
    // A response with nothing at this frequency stays as it is, which avoids a division by zero.
    if (m > 0)
        for (double& x : h)
            x *= target / m;
}

void normaliseEnergy(std::vector<double>& h)
{
    double energy = 0;
    for (double x : h)
        energy += x * x;
    if (energy > 0)
        for (double& x : h)
            x /= std::sqrt(energy);
}

void fadeTail(std::vector<double>& h, double fraction)
{
    // The fraction must lie within 0 and 1, or `first` would wrap around. A count of 0 skips the
    // loop and its division.
    const auto count = static_cast<std::size_t>(fraction * double(h.size()));
    const std::size_t first = h.size() - count;
    // Half a cosine: four samples get the factors 1, 0.85, 0.5 and 0.15, so the fade starts
    // without a step.
    for (std::size_t i = 0; i < count; ++i)
        h[first + i] *= 0.5 + 0.5 * std::cos(pi * double(i) / double(count));
}

std::vector<double> convolve(const std::vector<double>& a, const std::vector<double>& b, std::size_t length)
{
    std::vector<double> out(length, 0.0);
    // Direct summation, whose cost grows with the product of the lengths; zero samples of `a` are
    // skipped, so the sparser signal belongs there.
    for (std::size_t i = 0; i < a.size() && i < length; ++i)
        if (a[i] != 0.0)
            for (std::size_t j = 0; j < b.size() && i + j < length; ++j)
                out[i + j] += a[i] * b[j];
    return out;
}

void scaleByDecibels(std::vector<double>& h, double dB)
{
    // Amplitude decibels: 20 dB multiplies by 10, and 0 dB leaves the samples alone.
    const double level = std::pow(10.0, dB / 20.0);
    for (double& v : h)
        v *= level;
}

} // namespace Resources
