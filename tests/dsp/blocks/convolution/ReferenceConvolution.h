#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

/** Test helpers: double-precision reference convolution and test signals. */
namespace ConvolutionTesting
{

inline void fftInPlace(std::vector<std::complex<double>>& a, bool inverse)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i)
    {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    std::vector<std::complex<double>> twiddles(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k)
        twiddles[k] = std::polar(1.0, (inverse ? 2.0 : -2.0) * std::numbers::pi * static_cast<double>(k) /
                                          static_cast<double>(n));
    for (std::size_t len = 2; len <= n; len <<= 1)
    {
        const std::size_t step = n / len;
        for (std::size_t i = 0; i < n; i += len)
            for (std::size_t k = 0; k < len / 2; ++k)
            {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * twiddles[k * step];
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
    }
}

/** The first x.size() samples of x * h, in double precision, delayed by `delay` samples. */
inline std::vector<double> referenceConvolution(const std::vector<float>& x, const std::vector<float>& h,
                                                std::size_t delay = 0)
{
    std::size_t n = 1;
    while (n < x.size() + h.size())
        n <<= 1;
    std::vector<std::complex<double>> a(n), b(n);
    std::copy(x.begin(), x.end(), a.begin());
    std::copy(h.begin(), h.end(), b.begin());
    fftInPlace(a, false);
    fftInPlace(b, false);
    for (std::size_t i = 0; i < n; ++i)
        a[i] *= b[i] / static_cast<double>(n);
    fftInPlace(a, true);
    std::vector<double> y(x.size(), 0.0);
    for (std::size_t i = delay; i < y.size(); ++i)
        y[i] = a[i - delay].real();
    return y;
}

inline std::vector<float> noise(std::size_t length, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    std::vector<float> v(length);
    for (auto& s : v)
        s = d(random);
    return v;
}

/** A noise response decaying to about 5 % at its end, so late partitions still count. */
inline std::vector<float> decayingResponse(std::size_t length, std::uint32_t seed)
{
    auto h = noise(length, seed);
    for (std::size_t i = 0; i < length; ++i)
        h[i] *= static_cast<float>(std::exp(-3.0 * static_cast<double>(i) / static_cast<double>(length)));
    return h;
}

/** Call lengths 1 … maxSize, log-uniform so that short and long calls both occur often, that add up to
    `total`; each boundary size in `boundaries` occurs once near the start. */
inline std::vector<int> callLengths(std::size_t total, int maxSize, std::uint32_t seed,
                                    const std::vector<int>& boundaries = {})
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> d(0.0, std::log(static_cast<double>(maxSize) + 1.0));
    std::vector<int> lengths(boundaries);
    std::size_t sum = 0;
    for (const int b : lengths)
        sum += static_cast<std::size_t>(b);
    while (sum < total)
    {
        const int n = std::clamp(static_cast<int>(std::exp(d(random))), 1, maxSize);
        const int m = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(n), total - sum));
        lengths.push_back(m);
        sum += static_cast<std::size_t>(m);
    }
    return lengths;
}

/** max |y − reference| relative to max |reference|. */
inline double relativeError(const std::vector<float>& y, const std::vector<double>& reference)
{
    double peak = 0.0;
    double error = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i)
    {
        peak = std::max(peak, std::abs(reference[i]));
        error = std::max(error, std::abs(static_cast<double>(y[i]) - reference[i]));
    }
    return peak > 0.0 ? error / peak : error;
}

} // namespace ConvolutionTesting
