#pragma once

#include "dsp/blocks/filters/Float4.h"

#include <algorithm>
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

// Holds a block within the limit in place, NaN as silence; a block in range is left as it is. Four
// samples in range are passed over at once.
inline void limitInput(float* x, int n)
{
    const auto limitEach = [x](int from, int to)
    {
        for (int i = from; i < to; ++i)
            if (!(std::fabs(x[i]) <= inputLimit)) x[i] = limitedInput(x[i]);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const Float4 v = loadFloat4(x + i);
        if (anyLane(~((v >= -inputLimit) & (v <= inputLimit)))) limitEach(i, i + 4);
    }
    limitEach(i, n);
}

} // namespace QN::ZRB::TK
