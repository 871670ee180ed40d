#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SectionCopies.h"

namespace QN::ZRB::TK
{

// Runs n samples through two sections in series in one pass, from in to out (in may equal out). The two
// recursions overlap instead of waiting for each other, which makes it about twice as fast as one section
// after the other, with the same result (the sample between them is a float, as it is when the first
// section writes a block).
template <int N, typename T>
void processInSeries(FilterSection<N, T>& first, FilterSection<N, T>& second, const float* in, float* out, int n)
{
    onSectionCopies(
        [&](FilterSection<N, T>& a, FilterSection<N, T>& b) {
            for (int i = 0; i < n; ++i)
                out[i] = float(b.tick(T(float(a.tick(T(in[i]))))));
        },
        first, second);
}

} // namespace QN::ZRB::TK
