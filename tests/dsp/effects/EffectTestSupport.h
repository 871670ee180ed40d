#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/NodalNetwork.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <vector>

// Signals and measures the effect kernels' behaviour tests share.
namespace EffectTest
{

inline std::vector<float> sine(float hz, float amplitude, int frames, float sampleRate)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / sampleRate);
    return x;
}

inline double rms(const std::vector<float>& x, size_t from = 0)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += double(x[i]) * x[i];
    return x.size() > from ? std::sqrt(sum / double(x.size() - from)) : 0.0;
}

// The largest over the smallest rms level of the `window`-sample windows of x[from..]: how far a
// modulation effect moves the level of a steady tone.
inline double levelSwing(const std::vector<float>& x, size_t from, size_t window)
{
    double most = 0.0, least = 1e30;
    for (size_t pos = from; pos + window <= x.size(); pos += window)
    {
        double sum = 0.0;
        for (size_t i = pos; i < pos + window; ++i)
            sum += double(x[i]) * x[i];
        const double level = std::sqrt(sum / double(window));
        most = std::max(most, level);
        least = std::min(least, level);
    }
    return most / least;
}

// The delay in samples at which a modulated delay line read its last sample.
inline float lastDelay(const QN::ZRB::TK::ModulatedDelayLine& line)
{
    const int32_t behind = (line.size - 1) & (line.writeIndex - 1 - line.readIndex);
    return float(behind) + line.fraction;
}

inline double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// The amplitude of the component at `hz` in x[from..], by correlation with a
// Hann-windowed sine and cosine.
inline double amplitudeAt(const std::vector<float>& x, float hz, float sampleRate, size_t from = 0)
{
    double re = 0.0, im = 0.0, weight = 0.0;
    const size_t n = x.size() - from;
    for (size_t i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n));
        const double phase = 2.0 * std::numbers::pi * hz * double(from + i) / sampleRate;
        re += w * x[from + i] * std::cos(phase);
        im += w * x[from + i] * std::sin(phase);
        weight += w;
    }
    return 2.0 * std::hypot(re, im) / weight;
}

// The amplitude of the component at `hz` in the window of x that starts at `fromSeconds` and lasts
// `seconds`: how a swept effect treats a tone at one moment.
inline double amplitudeInWindow(const std::vector<float>& x, float hz, float sampleRate, float fromSeconds,
                                float seconds)
{
    const auto begin = x.begin() + long(fromSeconds * sampleRate);
    return amplitudeAt(std::vector<float>(begin, begin + long(seconds * sampleRate)), hz, sampleRate);
}

// Energy of harmonics 2..count of `hz` relative to the fundamental's.
inline double harmonicRatio(const std::vector<float>& x, float hz, float sampleRate, size_t from = 0,
                            int count = 8)
{
    const double fundamental = amplitudeAt(x, hz, sampleRate, from);
    double harmonics = 0.0;
    for (int k = 2; k <= count && float(k) * hz < sampleRate / 2; ++k)
    {
        const double a = amplitudeAt(x, float(k) * hz, sampleRate, from);
        harmonics += a * a;
    }
    return std::sqrt(harmonics) / (fundamental + 1e-30);
}

// The magnitude response of a filter section at `hz`, from its coefficients.
template <int N, typename T>
double responseAt(const QN::ZRB::TK::FilterSection<N, T>& section, double hz, double sampleRate)
{
    const std::complex<double> zInverse = std::polar(1.0, -2.0 * std::numbers::pi * hz / sampleRate);
    std::complex<double> num = 0.0, den = 1.0, power = 1.0;
    for (int k = 0; k <= N; ++k)
    {
        num += double(section.b[k]) * power;
        power *= zInverse;
        if (k < N) den += double(section.a[k]) * power;
    }
    return std::abs(num / den);
}

// Brings a kernel where the rig engine leaves it before its parameters arrive: prepared, at the rate,
// with the block size, reset.
template <typename Kernel> void prepareKernel(Kernel& kernel, float sampleRate, int block = 256)
{
    kernel.prepare();
    kernel.setSampleRate(sampleRate);
    kernel.setMaxBlockSize(block);
    kernel.reset();
}

// Whether every value exceeds the one before it by at least `factor`.
inline bool growsBy(const std::vector<double>& values, double factor)
{
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] < factor * values[i - 1]) return false;
    return true;
}

// An impulse of height `amplitude` at `at` in `frames` samples of silence.
inline std::vector<float> impulse(int frames, int at = 0, float amplitude = 1.0f)
{
    std::vector<float> x(size_t(frames), 0.0f);
    x[size_t(at)] = amplitude;
    return x;
}

// The sums of y over the windows k·delay .. (k + 1)·delay, k = 1..count: the DC content of each repeat
// of a delay, which filters of unity DC gain leave unchanged.
inline std::vector<double> repeatSums(const std::vector<float>& y, size_t delay, int count)
{
    std::vector<double> sums;
    for (int k = 1; k <= count; ++k)
    {
        double sum = 0.0;
        for (size_t i = size_t(k) * delay; i < size_t(k + 1) * delay && i < y.size(); ++i)
            sum += y[i];
        sums.push_back(sum);
    }
    return sums;
}

// Runs a kernel over x in blocks of `block` frames.
template <typename Kernel>
std::vector<float> run(Kernel& kernel, const std::vector<float>& x, int block = 256)
{
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size(); pos += size_t(block))
    {
        const int n = int(std::min(x.size() - pos, size_t(block)));
        kernel.process(x.data() + pos, y.data() + pos, n);
    }
    return y;
}

// Brings a kernel up in the rig engine's order: prepare, rate, block size, reset.
template <typename Kernel> void bringUp(Kernel& kernel, float sampleRate, int block = 256)
{
    kernel.prepare();
    kernel.setSampleRate(sampleRate);
    kernel.setMaxBlockSize(block);
    kernel.reset();
}

// The harmonic ratio of a sine through render(setting, x) at each setting, measured over the second half
// of 0.2 s.
template <typename Render>
std::vector<double> harmonicRatios(Render render, std::initializer_list<float> settings, float hz,
                                   float amplitude, float sampleRate)
{
    const auto x = sine(hz, amplitude, int(0.2f * sampleRate), sampleRate);
    std::vector<double> ratios;
    for (const float setting : settings)
        ratios.push_back(harmonicRatio(render(setting, x), hz, sampleRate, x.size() / 2));
    return ratios;
}

// Whether each value is at least `factor` times the one before.
inline bool risesBy(const std::vector<double>& values, double factor)
{
    for (size_t i = 1; i < values.size(); ++i)
        if (!(values[i] > factor * values[i - 1])) return false;
    return true;
}

// How much the level of a sine at `hz` changes, in dB, from render(from, x) to render(to, x).
template <typename Render>
double levelChangeDb(Render render, float from, float to, float hz, float amplitude, float sampleRate)
{
    const auto x = sine(hz, amplitude, int(0.2f * sampleRate), sampleRate);
    const size_t half = x.size() / 2;
    const double before = amplitudeAt(render(from, x), hz, sampleRate, half);
    return decibels(amplitudeAt(render(to, x), hz, sampleRate, half) / before);
}

inline float peak(const std::vector<float>& x, size_t from = 0)
{
    float p = 0.0f;
    for (size_t i = from; i < x.size(); ++i)
        p = std::max(p, std::fabs(x[i]));
    return p;
}

// The small-signal gain in dB of a circuit's system from its input to one of
// its states (output >= 0) or to its port value through an amplifier of
// open-loop gain `amplifierGain` (output < 0), at `hz`.
template <int N>
double networkGainDb(const QN::ZRB::TK::PortSystem<N>& s, double hz, int output, double amplifierGain = 0.0)
{
    using C = std::complex<double>;
    // Unknowns: the N states and, for an amplifier, its output p = gain (Cp x + Du u + E p).
    constexpr int size = N + 1;
    std::array<std::array<C, size + 1>, size> m{};
    const C jw(0.0, 2.0 * std::numbers::pi * hz);
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < N; ++c)
            m[r][c] = (r == c ? jw : C(0.0)) - s.A[r][c];
        m[r][N] = -s.Bi[r];
        m[r][size] = s.Bu[r];
    }
    for (int c = 0; c < N; ++c)
        m[N][c] = -amplifierGain * s.Cp[c];
    m[N][N] = 1.0 - amplifierGain * s.E;
    m[N][size] = amplifierGain * s.Du;
    for (int p = 0; p < size; ++p)
    {
        int pivot = p;
        for (int r = p + 1; r < size; ++r)
            if (std::abs(m[r][p]) > std::abs(m[pivot][p])) pivot = r;
        std::swap(m[p], m[pivot]);
        for (int r = 0; r < size; ++r)
            if (r != p)
            {
                const C f = m[r][p] / m[p][p];
                for (int c = p; c <= size; ++c)
                    m[r][c] -= f * m[p][c];
            }
    }
    const int unknown = output >= 0 ? output : N;
    return 20.0 * std::log10(std::abs(m[unknown][size] / m[unknown][unknown]));
}

// The frequency of a periodic signal (a tremolo's gain), from the first and last of its upward
// crossings of the midway level between its extremes in x[from..]; 0 with fewer than two crossings.
inline double cycleFrequency(const std::vector<float>& x, float sampleRate, size_t from = 0)
{
    const auto [low, high] = std::minmax_element(x.begin() + std::ptrdiff_t(from), x.end());
    const float middle = 0.5f * (*low + *high);
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = from + 1; i < x.size(); ++i)
        if (x[i - 1] < middle && x[i] >= middle)
        {
            const double at = double(i - 1) + double(middle - x[i - 1]) / double(x[i] - x[i - 1]);
            if (crossings++ == 0) first = at;
            last = at;
        }
    return crossings > 1 ? double(crossings - 1) * sampleRate / (last - first) : 0.0;
}

// Whether a kernel from `make`, played over x and reset, plays x again as a fresh one does: a reset forgets
// what was played. `play(kernel, x)` returns what the kernel makes of x.
template <typename Make, typename Play>
bool resetForgetsWhatWasPlayed(Make make, Play play, const std::vector<float>& x)
{
    auto played = make();
    play(*played, x);
    played->reset();
    auto fresh = make();
    return play(*played, x) == play(*fresh, x);
}

// Runs a kernel over a copy of x in place, in blocks of `block` frames.
template <typename Kernel>
std::vector<float> runInPlace(Kernel& kernel, std::vector<float> x, int block = 256)
{
    for (size_t pos = 0; pos < x.size(); pos += size_t(block))
    {
        const int n = int(std::min(x.size() - pos, size_t(block)));
        kernel.process(x.data() + pos, x.data() + pos, n);
    }
    return x;
}

// A Hann-windowed sine burst of `frames` samples at the start of `total` samples of silence.
inline std::vector<float> burst(float hz, float amplitude, int frames, int total, float sampleRate)
{
    std::vector<float> x(static_cast<size_t>(total));
    for (int i = 0; i < frames && i < total; ++i)
    {
        const float w = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * float(i) / float(frames));
        x[size_t(i)] = amplitude * w * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / sampleRate);
    }
    return x;
}

// The first index at which y departs from x by more than `threshold`; y.size() when it never does.
inline size_t firstDeparture(const std::vector<float>& y, const std::vector<float>& x, float threshold = 1e-7f)
{
    for (size_t i = 0; i < y.size() && i < x.size(); ++i)
        if (std::fabs(y[i] - x[i]) > threshold) return i;
    return y.size();
}

// The peak of each of `count` windows of `period` samples from `start` on.
inline std::vector<float> windowPeaks(const std::vector<float>& y, size_t start, size_t period, int count)
{
    std::vector<float> peaks;
    for (int k = 0; k < count; ++k)
    {
        const size_t from = std::min(y.size(), start + size_t(k) * period);
        const size_t to = std::min(y.size(), from + period);
        float p = 0.0f;
        for (size_t i = from; i < to; ++i)
            p = std::max(p, std::fabs(y[i]));
        peaks.push_back(p);
    }
    return peaks;
}

// Plays a block with one non-finite sample through `hit`, then x through `hit` and through `fresh` (the
// same kernel, prepared alike). Returns -1 when the poisoned block came out finite and `hit` then played x
// exactly as `fresh`; otherwise the index of the first offending sample (in the poisoned block, or in x
// counted after it).
template <typename Kernel>
long firstFaultAfterPoison(Kernel& hit, Kernel& fresh, float poison, const std::vector<float>& x)
{
    std::vector<float> poisoned(64, 0.1f);
    poisoned[17] = poison;
    const auto y = run(hit, poisoned);
    for (size_t i = 0; i < y.size(); ++i)
        if (!std::isfinite(y[i])) return long(i);
    const auto a = run(hit, x), b = run(fresh, x);
    for (size_t i = 0; i < x.size(); ++i)
        if (a[i] != b[i]) return long(poisoned.size() + i);
    return -1;
}

// The frequency of the strongest component within ±6 % of `around` in x[from..], by a golden-section
// search of amplitudeAt: a tone's pitch to a fraction of a cent over a window of a second.
inline double peakFrequency(const std::vector<float>& x, double around, float sampleRate, size_t from = 0)
{
    double lo = around * 0.94, hi = around * 1.06;
    double best = around, bestAmplitude = -1.0;
    for (int k = 0; k <= 60; ++k) // a coarse scan first, so that the search starts on the main lobe
    {
        const double f = lo + (hi - lo) * k / 60.0;
        const double a = amplitudeAt(x, float(f), sampleRate, from);
        if (a > bestAmplitude) bestAmplitude = a, best = f;
    }
    lo = best - (hi - lo) / 60.0;
    hi = best + (hi - lo) / 60.0;
    constexpr double golden = 0.6180339887498949;
    for (int k = 0; k < 30; ++k)
    {
        const double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
        if (amplitudeAt(x, float(a), sampleRate, from) > amplitudeAt(x, float(b), sampleRate, from))
            hi = b;
        else
            lo = a;
    }
    return 0.5 * (lo + hi);
}

inline double cents(double f, double reference)
{
    return 1200.0 * std::log2(f / reference);
}

// A plucked string: the harmonics of `hz` falling off as 1/k, decaying slowly.
inline std::vector<float> guitarNote(float hz, float amplitude, int frames, float sampleRate)
{
    std::vector<float> x(size_t(frames), 0.0f);
    for (int k = 1; k <= 8 && float(k) * hz < 0.45f * sampleRate; ++k)
        for (size_t i = 0; i < x.size(); ++i)
        {
            const float t = float(i) / sampleRate;
            x[i] += amplitude / float(k) * std::exp(-0.7f * t) *
                    std::sin(2.0f * std::numbers::pi_v<float> * float(k) * hz * t);
        }
    return x;
}

} // namespace EffectTest
