#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::TK
{

// Four double-precision sections of order N side by side, one per lane of a four-double vector, so that
// one tick runs all four with FilterSection::tick's arithmetic lane by lane. A lane may carry a copy of a
// section that another lane carries too (two branches that share a first stage); storing back writes
// each section from the first lane that carries it.
template <int N> struct FourSectionLanes
{
    using Double4 = double __attribute__((vector_size(32)));
    using Section = FilterSection<N, double>;

    Double4 b[N + 1], a[N], s[N];

    explicit FourSectionLanes(const std::array<const Section*, 4>& lanes)
    {
        for (int l = 0; l < 4; ++l)
        {
            const Section& f = *lanes[size_t(l)];
            for (int k = 0; k <= N; ++k)
                b[k][l] = f.b[k];
            for (int k = 0; k < N; ++k)
            {
                a[k][l] = f.a[k];
                s[k][l] = f.s[k];
            }
        }
    }

    [[gnu::always_inline]] Double4 tick(Double4 x)
    {
        const Double4 y = b[0] * x + s[0];
        for (int k = 0; k < N - 1; ++k)
            s[k] = b[k + 1] * x - a[k] * y + s[k + 1];
        s[N - 1] = b[N] * x - a[N - 1] * y;
        return y;
    }

    // The state of lane l into `to`.
    void store(int l, Section& to) const
    {
        for (int k = 0; k < N; ++k)
            to.s[k] = s[k][l];
    }
};

} // namespace QN::ZRB::TK
