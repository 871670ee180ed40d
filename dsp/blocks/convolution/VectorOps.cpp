/*
 * Provides the elementwise loops and the direct FIR used on sample arrays. Each function handles
 * groups of eight floats and finishes the remainder one by one, so any count works and a count of
 * zero does nothing. Loads and stores go through memcpy, so the pointers need no special
 * alignment.
 */
#include "dsp/blocks/convolution/VectorOps.h"

#include "dsp/blocks/convolution/SimdKernel.h"

namespace QN::ZRB::TK
{

using Simd::Float8;

VANTOR_SIMD_KERNEL void addTo(float* dst, const float* src, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8)
        Simd::store(dst + i, Simd::load(dst + i) + Simd::load(src + i));
    // For a count of 20, two vectors cover 16 and this loop the last 4.
    for (; i < count; ++i)
        dst[i] += src[i];
}

VANTOR_SIMD_KERNEL void addScaled(float* dst, const float* src, float factor, int count)
{
    const Float8 f = Simd::splat(factor);
    int i = 0;
    for (; i + 8 <= count; i += 8)
        Simd::store(dst + i, Simd::load(dst + i) + Simd::load(src + i) * f);
    for (; i < count; ++i)
        dst[i] += src[i] * factor;
}

VANTOR_SIMD_KERNEL void multiplyBy(float* buffer, float factor, int count)
{
    const Float8 f = Simd::splat(factor);
    int i = 0;
    for (; i + 8 <= count; i += 8)
        Simd::store(buffer + i, Simd::load(buffer + i) * f);
    for (; i < count; ++i)
        buffer[i] *= factor;
}

// dst may equal src, but if it lay a little ahead, later reads would see values already scaled.
VANTOR_SIMD_KERNEL void copyScaled(float* dst, const float* src, float factor, int count)
{
    const Float8 f = Simd::splat(factor);
    int i = 0;
    for (; i + 8 <= count; i += 8)
        Simd::store(dst + i, Simd::load(src + i) * f);
    for (; i < count; ++i)
        dst[i] = src[i] * factor;
}

// Output i is the sum of history[i + j] * reversedTaps[j], so the last tap weights the newest
// sample and history must hold n + tapCount − 1 samples.
VANTOR_SIMD_KERNEL void directFir(const float* history, const float* reversedTaps, int tapCount, float* out,
                                  int n)
{
    // Four groups of eight outputs at once, so that the multiply-adds of independent groups overlap.
    int i = 0;
    for (; i + 32 <= n; i += 32)
    {
        const float* h = history + i;
        Float8 s0 = Simd::splat(0.0f), s1 = s0, s2 = s0, s3 = s0;
        // Each pass applies one tap to 32 neighbouring outputs, so no horizontal sum within a
        // vector is needed.
        for (int j = 0; j < tapCount; ++j)
        {
            const float tap = reversedTaps[j];
            s0 += Simd::load(h + j) * tap;
            s1 += Simd::load(h + j + 8) * tap;
            s2 += Simd::load(h + j + 16) * tap;
            s3 += Simd::load(h + j + 24) * tap;
        }
        Simd::store(out + i, s0);
        Simd::store(out + i + 8, s1);
        Simd::store(out + i + 16, s2);
        Simd::store(out + i + 24, s3);
    }
    // n = 44 runs as one group of 32, one of 8 here and 4 single outputs.
    for (; i + 8 <= n; i += 8)
    {
        Float8 sum = Simd::splat(0.0f);
        for (int j = 0; j < tapCount; ++j)
            sum += Simd::load(history + i + j) * reversedTaps[j];
        Simd::store(out + i, sum);
    }
    for (; i < n; ++i)
    {
        float sum = 0.0f;
        for (int j = 0; j < tapCount; ++j)
            sum += history[i + j] * reversedTaps[j];
        out[i] = sum;
    }
}

} // namespace QN::ZRB::TK
