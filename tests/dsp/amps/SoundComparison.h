#pragma once

// Comparing a changed signal path with the one it replaces as a listener would: a phrase and a level
// sweep as the input, the difference's energy and the level of every third-octave band as the measure.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace SoundComparison
{
constexpr double pi = std::numbers::pi;

// A phrase of plucked notes (low E, A, D, G and a chord of them), each decaying over half a second, at
// peak level `peak`, then a 196 Hz tone swept from 50 dB below `peak` to 2 dB above it over two seconds.
inline std::vector<float> phraseAndSweep(float rate, float peak)
{
    std::vector<float> x;
    const std::vector<std::vector<double>> notes = {{82.4}, {110.0}, {146.8}, {196.0}, {82.4, 110.0, 146.8, 196.0}};
    const int noteLength = int(0.5f * rate);
    for (const auto& note : notes)
        for (int t = 0; t < noteLength; ++t)
        {
            double sum = 0.0;
            for (double f : note)
                for (int h = 1; h <= 4; ++h)
                    sum += std::sin(2.0 * pi * f * h * t / rate) / (h * double(note.size()));
            x.push_back(float(0.6 * peak * sum * std::exp(-6.0 * t / noteLength)));
        }
    const int sweepLength = int(2.0f * rate);
    for (int t = 0; t < sweepLength; ++t)
    {
        const double db = -50.0 + 52.0 * t / sweepLength;
        x.push_back(float(peak * std::pow(10.0, db / 20.0) * std::sin(2.0 * pi * 196.0 * t / rate)));
    }
    return x;
}

// The energy of x in the third-octave band at centre fc: a second-order band-pass of that bandwidth run
// twice (forward, then over its own output), so that its skirts fall as a fourth-order filter's.
inline double bandEnergy(const std::vector<float>& x, double fc, double rate)
{
    const double w = 2.0 * pi * fc / rate, q = 1.0 / (std::pow(2.0, 1.0 / 6.0) - std::pow(2.0, -1.0 / 6.0));
    const double alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
    const double b0 = alpha / a0, a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
    std::vector<double> y(x.begin(), x.end());
    for (int pass = 0; pass < 2; ++pass)
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (double& v : y)
        {
            const double out = b0 * (v - x2) - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = out;
            v = out;
        }
    }
    double energy = 0.0;
    for (double v : y)
        energy += v * v;
    return energy;
}

struct Comparison
{
    double differenceDb;  // the difference's energy relative to the reference's
    double worstBandDb;   // the largest change of a third-octave band's level
};

inline Comparison compare(const std::vector<float>& reference, const std::vector<float>& output, double rate)
{
    double signal = 0.0, difference = 0.0;
    for (size_t t = 0; t < reference.size(); ++t)
    {
        signal += double(reference[t]) * reference[t];
        difference += (double(output[t]) - reference[t]) * (double(output[t]) - reference[t]);
    }
    // Bands from 40 Hz to 16 kHz (below Nyquist) that lie within 60 dB of the loudest: the quieter ones are
    // under the difference bound's reach anyway.
    std::vector<double> centres, levels;
    for (double fc = 40.0; fc < std::min(16500.0, 0.45 * rate); fc *= std::pow(2.0, 1.0 / 3.0))
    {
        centres.push_back(fc);
        levels.push_back(bandEnergy(reference, fc, rate));
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    double worst = 0.0;
    for (size_t b = 0; b < centres.size(); ++b)
        if (levels[b] > loudest * 1e-6)
            worst = std::max(worst, std::abs(10.0 * std::log10(bandEnergy(output, centres[b], rate) / levels[b])));
    return {10.0 * std::log10(difference / signal), worst};
}

} // namespace SoundComparison
