#pragma once

#include <cstdint>

// A delay length d in samples truncated to a whole number within lo .. hi; a NaN or a length too
// large for an integer gives a bound, never an undefined conversion.
inline int32_t wholeSamples(float d, int32_t lo, int32_t hi)
{
    if (!(d > float(lo))) return lo;
    if (d >= float(hi)) return hi;
    return int32_t(d) < lo ? lo : int32_t(d);
}
