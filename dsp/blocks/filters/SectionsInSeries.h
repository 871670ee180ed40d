#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::TK
{

// Runs n samples through two second-order sections in series in one pass, from in to out (in may equal
// out). The two recursions overlap instead of waiting for each other, which makes it about twice as fast
// as one section after the other, with the same result (the sample between them is a float, as it is
// when the first section writes a block).
template <typename T>
void processInSeries(FilterSection<2, T>& first, FilterSection<2, T>& second, const float* in, float* out,
                     int n)
{
    const T b10 = first.b[0], b11 = first.b[1], b12 = first.b[2], a11 = first.a[0], a12 = first.a[1];
    const T b20 = second.b[0], b21 = second.b[1], b22 = second.b[2], a21 = second.a[0], a22 = second.a[1];
    T s11 = first.s[0], s12 = first.s[1], s21 = second.s[0], s22 = second.s[1];
    for (int i = 0; i < n; ++i)
    {
        const T x = T(in[i]);
        const T y = b10 * x + s11;
        s11 = b11 * x - a11 * y + s12;
        s12 = b12 * x - a12 * y;
        const T m = T(float(y));
        const T z = b20 * m + s21;
        s21 = b21 * m - a21 * z + s22;
        s22 = b22 * m - a22 * z;
        out[i] = float(z);
    }
    first.s[0] = s11;
    first.s[1] = s12;
    second.s[0] = s21;
    second.s[1] = s22;
}

} // namespace QN::ZRB::TK
