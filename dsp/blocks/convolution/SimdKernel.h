#pragma once

#include <cstdint>
#include <cstring>

// The vector helpers are always inlined into the kernels, so the by-value ABI of 32-byte vectors on
// targets without AVX never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

/** Vector types and the multi-versioning attribute shared by the array kernels of this folder. */
namespace QN::ZRB::TK::Simd
{

using Float8 = float __attribute__((vector_size(32)));
// What comparing two Float8 gives: -1 in a lane where it holds, 0 elsewhere.
using Lanes8 = int32_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Float8 load(const float* p)
{
    Float8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void store(float* p, Float8 v)
{
    std::memcpy(p, &v, sizeof v);
}

[[gnu::always_inline]] inline Float8 splat(float x)
{
    return Float8{x, x, x, x, x, x, x, x};
}

// Whether the comparison holds in any lane.
[[gnu::always_inline]] inline bool anyLane(Lanes8 holds)
{
    uint64_t quarters[4];
    std::memcpy(quarters, &holds, sizeof quarters);
    return (quarters[0] | quarters[1] | quarters[2] | quarters[3]) != 0;
}

// The lanes of v picked by index (each taken modulo 8): one permute where the compiler has a builtin for
// it, lane by lane elsewhere.
[[gnu::always_inline]] inline Float8 permute(Float8 v, Lanes8 index)
{
#if defined(__clang__)
    Float8 picked;
    for (int i = 0; i < 8; ++i)
        picked[i] = v[index[i] & 7];
    return picked;
#else
    return __builtin_shuffle(v, index);
#endif
}

} // namespace QN::ZRB::TK::Simd

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VANTOR_SIMD_KERNEL __attribute__((target_clones("arch=x86-64-v3", "default")))
#define VANTOR_UNFUSED_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define VANTOR_SIMD_KERNEL
#define VANTOR_UNFUSED_CLONE
#endif

// For block loops whose recursions are latency bound: everything they call is inlined into them, so that
// the AVX2 and FMA clone's fused multiply-adds shorten the chains of the code they call too.
#define VANTOR_LATENCY_BOUND VANTOR_SIMD_KERNEL [[gnu::flatten]]

// For block loops whose results must round as the plain build's do: an AVX2 clone without fused
// multiply-adds (the clone above fuses them), with everything the loop calls inlined into it.
#define VANTOR_UNFUSED_SIMD_KERNEL VANTOR_UNFUSED_CLONE [[gnu::flatten]]
