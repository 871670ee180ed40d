#include "dsp/blocks/filters/EllipticRateChangeFilter.h"

#include "dsp/blocks/filters/EllipticLowpass8.h"

namespace QN::ZRB::TK
{
namespace
{
using System = ChunkedStateSpace<8, 16>::System;

// Second-order sections in series (transposed direct form: y = b0 u + s0, s0' = b1 u - a1 y + s1,
// s1' = b2 u - a2 y) as one system whose states are the sections' two states in order. Each section's input
// is the last one's output, carried as a row over the states and a gain of the input.
System seriesSystem(const std::array<BiquadSection, 4>& sections)
{
    System s;
    std::array<double, 8> row{};
    double gain = 1.0;
    for (size_t k = 0; k < sections.size(); ++k)
    {
        const BiquadSection& f = sections[k];
        const double b0 = f.b[0], a1 = f.a[0], a2 = f.a[1];
        const double first = f.b[1] - a1 * b0, second = f.b[2] - a2 * b0;
        const size_t i = 2 * k;
        for (size_t j = 0; j < row.size(); ++j)
        {
            s.a[i][j] = first * row[j];
            s.a[i + 1][j] = second * row[j];
        }
        s.a[i][i] -= a1;
        s.a[i][i + 1] += 1.0;
        s.a[i + 1][i] -= a2;
        s.b[i] = first * gain;
        s.b[i + 1] = second * gain;
        for (double& r : row)
            r *= b0;
        row[i] += 1.0;
        gain *= b0;
    }
    s.c = row;
    s.d = gain;
    return s;
}
} // namespace

void EllipticRateChangeFilter::design(float fs)
{
    std::array<BiquadSection, 4> sections{};
    for (BiquadSection& s : sections)
        s.init();
    designEllipticLowpass8(sections, fs);
    filter.design(seriesSystem(sections));
}

} // namespace QN::ZRB::TK
