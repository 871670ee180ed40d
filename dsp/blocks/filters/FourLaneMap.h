#pragma once

#include "dsp/blocks/filters/Float4.h"

namespace QN::ZRB::TK
{

// x[i] = f(x[i]) over a block, four samples at a time: f takes a Float4 or a float and gives the same,
// lane for lane the float's value (a memoryless curve, say), so the output is the per-sample loop's.
template <typename Function> void mapFourAtATime(float* x, int n, Function f)
{
    const int whole = n & ~3;
    for (int i = 0; i < whole; i += 4)
        storeFloat4(x + i, f(loadFloat4(x + i)));
    for (int i = whole; i < n; ++i)
        x[i] = f(x[i]);
}

} // namespace QN::ZRB::TK
