#pragma once

#include "dsp/blocks/filters/ChunkedStateSpace.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>
#include <cstddef>
#include <type_traits>

namespace QN::ZRB::TK
{

// Filter sections of any orders in series, as FilterSection runs them (direct form II transposed:
// y = b0 u + s0, s_k' = b(k+1) u - a(k+1) y + s(k+1)), as one system whose states are the sections' state
// words in order. Each section's input is the last one's output, carried as a row over the states and a
// gain of the input.
template <int L = 16, typename... Sections>
typename ChunkedStateSpace<(Sections::order + ...), L>::System
sectionSeriesSystem(const Sections&... sections)
{
    constexpr size_t n = size_t((Sections::order + ...));
    typename ChunkedStateSpace<int(n), L>::System s;
    std::array<double, n> row{};
    double gain = 1.0;
    size_t first = 0;
    const auto append = [&](const auto& f)
    {
        constexpr size_t order = size_t(std::decay_t<decltype(f)>::order);
        const double b0 = f.b[0];
        for (size_t k = 0; k < order; ++k)
        {
            const size_t i = first + k;
            const double a = f.a[k], weight = double(f.b[k + 1]) - a * b0;
            for (size_t j = 0; j < n; ++j)
                s.a[i][j] = weight * row[j];
            s.a[i][first] -= a;
            if (k + 1 < order) s.a[i][i + 1] += 1.0;
            s.b[i] = weight * gain;
        }
        for (double& r : row)
            r *= b0;
        row[first] += 1.0;
        gain *= b0;
        first += order;
    };
    (append(sections), ...);
    s.c = row;
    s.d = gain;
    return s;
}

} // namespace QN::ZRB::TK
