#pragma once

#include "dsp/blocks/filters/ChunkedStateSpace.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>
#include <cstddef>

namespace QN::ZRB::TK
{

// Filter sections of any orders in series, as FilterSection runs them (direct form II transposed:
// y = b0 u + s0, s_k' = b(k+1) u - a(k+1) y + s(k+1)), built section by section into one system of N
// states whose states are the sections' state words in order (states beyond theirs stay 0), the input
// scaled by gain before the first. Each section's input is the last one's output, carried as a row over the
// states and a gain of the input.
template <int N, int L = 16> class SectionSeries
{
public:
    using System = typename ChunkedStateSpace<N, L>::System;

    explicit SectionSeries(double inputGain = 1.0) : gain(inputGain) {}

    template <int Order, typename T> void append(const FilterSection<Order, T>& f)
    {
        const double b0 = f.b[0];
        for (size_t k = 0; k < size_t(Order); ++k)
        {
            const size_t i = first + k;
            const double a = f.a[k], weight = double(f.b[k + 1]) - a * b0;
            for (size_t j = 0; j < size_t(N); ++j)
                s.a[i][j] = weight * row[j];
            s.a[i][first] -= a;
            if (k + 1 < size_t(Order)) s.a[i][i + 1] += 1.0;
            s.b[i] = weight * gain;
        }
        for (double& r : row)
            r *= b0;
        row[first] += 1.0;
        gain *= b0;
        first += size_t(Order);
    }

    System system() const
    {
        System out = s;
        out.c = row;
        out.d = gain;
        return out;
    }

private:
    System s;
    std::array<double, size_t(N)> row{};
    double gain;
    size_t first = 0;
};

// The sections given, in series, as one system.
template <int L = 16, typename... Sections>
typename ChunkedStateSpace<(Sections::order + ...), L>::System
sectionSeriesSystem(const Sections&... sections)
{
    SectionSeries<(Sections::order + ...), L> series;
    (series.append(sections), ...);
    return series.system();
}

} // namespace QN::ZRB::TK
