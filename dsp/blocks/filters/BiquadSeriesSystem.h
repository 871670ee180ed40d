#pragma once

#include "dsp/blocks/filters/ChunkedStateSpace.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SectionSeriesSystem.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace QN::ZRB::TK
{

// Second-order sections in series as one system of order N (N / 2 sections at most; states beyond theirs
// stay 0), the input scaled by gain before the first (see SectionSeries).
template <int N, typename T, int L = 16>
typename ChunkedStateSpace<N, L>::System
biquadSeriesSystem(std::span<const FilterSection<2, T>* const> sections, double gain = 1.0)
{
    SectionSeries<N, L> series(gain);
    for (size_t k = 0; k < sections.size() && 2 * k + 1 < size_t(N); ++k)
        series.append(*sections[k]);
    return series.system();
}

// The same for sections held side by side.
template <size_t K, typename T, int L = 16>
typename ChunkedStateSpace<int(2 * K), L>::System
biquadSeriesSystem(const std::array<FilterSection<2, T>, K>& sections, double gain = 1.0)
{
    std::array<const FilterSection<2, T>*, K> series;
    for (size_t k = 0; k < K; ++k)
        series[k] = &sections[k];
    return biquadSeriesSystem<int(2 * K), T, L>(series, gain);
}

// Two systems in series, the first's output the second's input; the states are the first's, then the
// second's.
template <int N1, int N2, int L = 16>
typename ChunkedStateSpace<N1 + N2, L>::System
systemsInSeries(const typename ChunkedStateSpace<N1, L>::System& p,
                const typename ChunkedStateSpace<N2, L>::System& q)
{
    typename ChunkedStateSpace<N1 + N2, L>::System s;
    for (size_t i = 0; i < size_t(N1); ++i)
    {
        for (size_t j = 0; j < size_t(N1); ++j)
            s.a[i][j] = p.a[i][j];
        s.b[i] = p.b[i];
        s.c[i] = q.d * p.c[i];
    }
    for (size_t i = 0; i < size_t(N2); ++i)
    {
        for (size_t j = 0; j < size_t(N1); ++j)
            s.a[N1 + i][j] = q.b[i] * p.c[j];
        for (size_t j = 0; j < size_t(N2); ++j)
            s.a[N1 + i][N1 + j] = q.a[i][j];
        s.b[N1 + i] = q.b[i] * p.d;
        s.c[N1 + i] = q.c[i];
    }
    s.d = q.d * p.d;
    return s;
}

// The basis in which a second-order section's two states keep their precision when run in chunks: with s
// the transposed form's states (s0' = -a1 s0 + s1 + ..., s1' = -a2 s0 + ...), s = toSection z. Two real
// poles well apart run as two first-order modes, a complex pair as a rotation: the chunk matrices are then
// powers of the poles alone, so that a pole pair near 1 (a low corner at a high rate) keeps its
// precision, which the transposed form's states lose to cancellation. Poles that (nearly) meet keep the
// transposed form's states, where the other bases grow ill-conditioned.
struct SectionBasis
{
    using Matrix = std::array<std::array<double, 2>, 2>;
    Matrix toSection{{{1.0, 0.0}, {0.0, 1.0}}}, fromSection{{{1.0, 0.0}, {0.0, 1.0}}};
};

inline SectionBasis sectionBasis(double a1, double a2)
{
    constexpr double minPoleSpacing = 1e-2, minResonance = 1e-6;
    const double discriminant = a1 * a1 - 4.0 * a2;
    SectionBasis m;
    if (discriminant > minPoleSpacing * minPoleSpacing)
    {
        // Modes: T = [1 1; -p2 -p1].
        const double root = std::sqrt(discriminant);
        const double p1 = 0.5 * (root - a1), p2 = 0.5 * (-root - a1), det = p2 - p1;
        m.toSection = {{{1.0, 1.0}, {-p2, -p1}}};
        m.fromSection = {{{-p1 / det, -1.0 / det}, {p2 / det, 1.0 / det}}};
    }
    else if (discriminant < -minResonance * minResonance)
    {
        // Poles sigma +- i omega as a rotation: T = [1 0; -sigma omega].
        const double sigma = -0.5 * a1, omega = 0.5 * std::sqrt(-discriminant);
        m.toSection = {{{1.0, 0.0}, {-sigma, omega}}};
        m.fromSection = {{{1.0, 0.0}, {sigma / omega, 1.0 / omega}}};
    }
    return m;
}

// Takes each section's two states of a biquadSeriesSystem (whose diagonal blocks are the sections' own,
// [[-a1, 1], [-a2, 0]]) into its sectionBasis. The response is the same.
template <typename System> void coupleSectionStates(System& s)
{
    constexpr size_t n = std::tuple_size_v<decltype(s.b)>;
    // The change of basis x = T x' and its inverse, block by block.
    std::array<std::array<double, n>, n> t{}, inverse{};
    for (size_t i = 0; i < n; i += 2)
    {
        const SectionBasis m = sectionBasis(-s.a[i][i], -s.a[i + 1][i]);
        for (size_t r = 0; r < 2; ++r)
            for (size_t c = 0; c < 2; ++c)
            {
                t[i + r][i + c] = m.toSection[r][c];
                inverse[i + r][i + c] = m.fromSection[r][c];
            }
    }
    const auto times = [](const auto& p, const auto& q)
    {
        std::array<std::array<double, n>, n> r{};
        for (size_t i = 0; i < n; ++i)
            for (size_t k = 0; k < n; ++k)
                for (size_t j = 0; j < n; ++j)
                    r[i][j] += p[i][k] * q[k][j];
        return r;
    };
    const auto a = times(inverse, times(s.a, t));
    std::array<double, n> b{}, c{};
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < n; ++k)
        {
            b[i] += inverse[i][k] * s.b[k];
            c[i] += s.c[k] * t[k][i];
        }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            s.a[i][j] = a[i][j];
    s.b = b;
    s.c = c;
}

} // namespace QN::ZRB::TK
