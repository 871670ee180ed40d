#pragma once

#include <cmath>
#include <algorithm>
#include <cstddef>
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

// Energy of harmonics 2..count of `hz` relative to the fundamental's.
inline double harmonicRatio(const std::vector<float>& x, float hz, float sampleRate, size_t from = 0, int count = 8)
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

// Runs a kernel over x in blocks of `block` frames.
template <typename Kernel> std::vector<float> run(Kernel& kernel, const std::vector<float>& x, int block = 256)
{
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size(); pos += size_t(block))
    {
        const int n = int(std::min(x.size() - pos, size_t(block)));
        kernel.process(x.data() + pos, y.data() + pos, n);
    }
    return y;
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

} // namespace EffectTest
