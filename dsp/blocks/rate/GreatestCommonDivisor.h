#pragma once

#include <cstdint>
#include <utility>

namespace QN::ZRB::TK
{

// Binary (Stein's) greatest common divisor; when either value is 0 the result is the other one.
inline uint32_t greatestCommonDivisor(uint32_t a, uint32_t b)
{
    if (a == 0) return b;
    if (b == 0) return a;
    int shift = 0;
    while (((a | b) & 1u) == 0)
    {
        a >>= 1;
        b >>= 1;
        ++shift;
    }
    while ((a & 1u) == 0)
        a >>= 1;
    while (b != 0)
    {
        while ((b & 1u) == 0)
            b >>= 1;
        if (a > b) std::swap(a, b);
        b -= a;
    }
    return a << shift;
}

} // namespace QN::ZRB::TK
