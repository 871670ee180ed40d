#pragma once

// For block loops whose results must round as the plain build's do: an AVX2 clone without fused
// multiply-adds (the x86-64-v3 clone would fuse them), with everything the loop calls inlined into it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VANTOR_UNFUSED_SIMD_KERNEL __attribute__((target_clones("avx2", "default"))) [[gnu::flatten]]
#else
#define VANTOR_UNFUSED_SIMD_KERNEL
#endif
