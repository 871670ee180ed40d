#pragma once

#include <cstdint>

namespace QN::ZRB::TK
{

// Nearly normal noise of mean 0 and variance 1 from a linear congruential generator: the sum of 20
// uniform 15-bit values, scaled and centred. The same seed gives the same sequence.
struct GaussianNoise
{
    static constexpr uint32_t firstState = 1;
    uint32_t state = firstState;

    float next()
    {
        uint32_t sum = 0;
        for (int i = 0; i < 20; ++i)
        {
            state = state * 1103515245u + 12345u;
            sum += state & 0x7fffu;
        }
        return float(sum) * 2.3639537e-5f - 7.745967f;
    }
};

} // namespace QN::ZRB::TK
