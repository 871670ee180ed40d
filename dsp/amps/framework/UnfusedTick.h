#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// v as it stands: the compiler may not fuse the product it holds into the sum it feeds. For a loop in the
// fused-multiply-add clone (VANTOR_LATENCY_BOUND) whose curve and half-band sums fuse, while the sections
// it also runs must give the plain build's samples.
template <typename T> [[gnu::always_inline]] inline T rounded(T v)
{
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    asm("" : "+x"(v));
#endif
    return v;
}

// FilterSection<1, float>::tick with every product rounded before it is summed, as the plain build rounds
// them.
[[gnu::always_inline]] inline float unfusedTick(TK::FirstOrderSection& f, float x)
{
    const float y = rounded(f.b[0] * x) + f.s[0];
    f.s[0] = rounded(f.b[1] * x) - rounded(f.a[0] * y);
    return y;
}

} // namespace QN::ZRB::FX::VN3
