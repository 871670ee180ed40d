#pragma once

#include "dsp/blocks/filters/Float4.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace QN::ZRB::TK
{

// The largest input sample a model takes: 24 dB over full scale. Curves hold a non-finite or huge sample
// at a finite value, so the filters in front of them would keep an infinite or NaN state, or a tail of
// seconds, with no sound of their own; a limited input keeps every state in range.
inline constexpr float inputLimit = 16.0f;

inline float limitedInput(float x)
{
    return x == x ? std::clamp(x, -inputLimit, inputLimit) : 0.0f;
}

// Holds a block within the limit in place, NaN as silence; a block in range is left as it is. Sixteen
// samples in range are passed over at once: their magnitudes (the sign bits cleared) all at or below the
// limit, which a NaN never is.
inline void limitInput(float* x, int n)
{
    const auto limitEach = [x](int from, int to)
    {
        for (int i = from; i < to; ++i)
            if (!(std::fabs(x[i]) <= inputLimit)) x[i] = limitedInput(x[i]);
    };
    const Lanes4 magnitudeBits{0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff};
    const Float4 limit{inputLimit, inputLimit, inputLimit, inputLimit};
    int i = 0;
    for (; i + 16 <= n; i += 16)
    {
        Lanes4 inRange = ~Lanes4{};
#pragma GCC unroll 4
        for (int k = 0; k < 16; k += 4)
            inRange &=
                std::bit_cast<Float4>(std::bit_cast<Lanes4>(loadFloat4(x + i + k)) & magnitudeBits) <= limit;
        if (laneSigns(inRange) != 15) limitEach(i, i + 16);
    }
    limitEach(i, n);
}

} // namespace QN::ZRB::TK
