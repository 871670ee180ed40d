#pragma once

#include <cstdint>
#include <cstring>

namespace QN::ZRB::TK
{

// Four floats that arithmetic treats lane by lane (one SSE register), with the same rounding as one lane
// at a time.
using Float4 = float __attribute__((vector_size(16)));
// What comparing two Float4 gives: -1 in a lane where it holds, 0 elsewhere.
using Lanes4 = int32_t __attribute__((vector_size(16)));

// Whether the comparison holds in any lane.
inline bool anyLane(Lanes4 holds)
{
    uint64_t halves[2];
    std::memcpy(halves, &holds, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Whether the comparison holds in every lane.
inline bool allLanes(Lanes4 holds)
{
    uint64_t halves[2];
    std::memcpy(halves, &holds, sizeof halves);
    return (halves[0] & halves[1]) == ~uint64_t{0};
}

inline Float4 loadFloat4(const float* p)
{
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void storeFloat4(float* p, Float4 v)
{
    std::memcpy(p, &v, sizeof v);
}

} // namespace QN::ZRB::TK
