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

VANTOR_SIMD_KERNEL void copyScaled(float* dst, const float* src, float factor, int count)
{
    const Float8 f = Simd::splat(factor);
    int i = 0;
    for (; i + 8 <= count; i += 8)
        Simd::store(dst + i, Simd::load(src + i) * f);
    for (; i < count; ++i)
        dst[i] = src[i] * factor;
}

namespace
{

/** `lanes` groups of eight outputs at once, so that the multiply-adds of independent groups overlap. */
template <int lanes>
[[gnu::always_inline]] inline void firGroups(const float* history, const float* reversedTaps, int tapCount,
                                             float* out)
{
    Float8 sums[lanes];
    for (auto& s : sums)
        s = Simd::splat(0.0f);
    for (int j = 0; j < tapCount; ++j)
    {
        const Float8 tap = Simd::splat(reversedTaps[j]);
        for (int k = 0; k < lanes; ++k)
            sums[k] += tap * Simd::load(history + j + 8 * k);
    }
    for (int k = 0; k < lanes; ++k)
        Simd::store(out + 8 * k, sums[k]);
}

} // namespace

VANTOR_SIMD_KERNEL void directFir(const float* history, const float* reversedTaps, int tapCount, float* out,
                                  int n)
{
    int i = 0;
    for (; i + 32 <= n; i += 32)
        firGroups<4>(history + i, reversedTaps, tapCount, out + i);
    for (; i + 8 <= n; i += 8)
        firGroups<1>(history + i, reversedTaps, tapCount, out + i);
    for (; i < n; ++i)
    {
        float sum = 0.0f;
        for (int j = 0; j < tapCount; ++j)
            sum += history[i + j] * reversedTaps[j];
        out[i] = sum;
    }
}

} // namespace QN::ZRB::TK
