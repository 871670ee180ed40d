/*
 * Multiplies spectra eight floats at a time through one shared loop, which treats everything as
 * complex pairs. The two packed-spectrum functions repair the first pair afterwards, while
 * complexMultiplyAdd leaves it as computed.
 */
#include "dsp/blocks/convolution/SpectrumProduct.h"

#include "dsp/blocks/convolution/SimdKernel.h"

namespace QN::ZRB::TK
{

namespace
{

using Simd::Float8;

/** Four complex products of interleaved (re, im) pairs. */
[[gnu::always_inline]] inline Float8 complexProduct(Float8 a, Float8 b)
{
    // For (1 + 2i)(3 + 4i), a * bRe is (3, 6) and the swapped product (8, 4) becomes (−8, 4),
    // giving −5 + 10i.
    const Float8 sign = {-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f};
    const Float8 bRe = __builtin_shufflevector(b, b, 0, 0, 2, 2, 4, 4, 6, 6);
    const Float8 bIm = __builtin_shufflevector(b, b, 1, 1, 3, 3, 5, 5, 7, 7);
    const Float8 aSwapped = __builtin_shufflevector(a, a, 1, 0, 3, 2, 5, 4, 7, 6);
    return a * bRe + aSwapped * bIm * sign;
}

template <bool accumulate>
[[gnu::always_inline]] inline void complexLoop(float* out, const float* a, const float* b, int floatCount)
{
    int i = 0;
    for (; i + 8 <= floatCount; i += 8)
    {
        const Float8 p = complexProduct(Simd::load(a + i), Simd::load(b + i));
        Simd::store(out + i, accumulate ? Simd::load(out + i) + p : p);
    }
    // Steps by pairs, so an odd count would run one float past the end; 1022 floats leave three
    // pairs.
    for (; i < floatCount; i += 2)
    {
        // Both parts are computed before either is stored, so out may be a or b.
        const float re = a[i] * b[i] - a[i + 1] * b[i + 1];
        const float im = a[i] * b[i + 1] + a[i + 1] * b[i];
        out[i] = accumulate ? out[i] + re : re;
        out[i + 1] = accumulate ? out[i + 1] + im : im;
    }
}

} // namespace

VANTOR_SIMD_KERNEL void spectrumMultiply(float* out, const float* a, const float* b, int floatCount)
{
    // Taken before the loop, which overwrites out[0] and out[1] and perhaps an input with them.
    const float dc = a[0] * b[0];
    const float nyquist = a[1] * b[1];
    complexLoop<false>(out, a, b, floatCount);
    out[0] = dc;
    out[1] = nyquist;
}

VANTOR_SIMD_KERNEL void spectrumMultiplyAdd(float* acc, const float* a, const float* b, int floatCount)
{
    const float dc = acc[0] + a[0] * b[0];
    const float nyquist = acc[1] + a[1] * b[1];
    complexLoop<true>(acc, a, b, floatCount);
    acc[0] = dc;
    acc[1] = nyquist;
}

VANTOR_SIMD_KERNEL void complexMultiplyAdd(float* acc, const float* a, const float* b, int floatCount)
{
    complexLoop<true>(acc, a, b, floatCount);
}

} // namespace QN::ZRB::TK
