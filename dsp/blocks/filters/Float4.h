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

// The lanes' sign bits as bits 0 to 3 (a comparison's mask: bit k set where lane k holds), in one
// instruction where there is one.
[[gnu::always_inline]] inline int laneSigns(Lanes4 v)
{
#if defined(__SSE__)
    return __builtin_ia32_movmskps(Float4(v));
#else
    return int(v[0] < 0) | (int(v[1] < 0) << 1) | (int(v[2] < 0) << 2) | (int(v[3] < 0) << 3);
#endif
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
