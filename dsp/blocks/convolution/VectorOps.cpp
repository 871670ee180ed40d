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

VANTOR_SIMD_KERNEL float dotProduct(const float* a, const float* b, int count)
{
    Float8 sum0 = Simd::splat(0.0f);
    Float8 sum1 = sum0;
    int i = 0;
    for (; i + 16 <= count; i += 16)
    {
        sum0 += Simd::load(a + i) * Simd::load(b + i);
        sum1 += Simd::load(a + i + 8) * Simd::load(b + i + 8);
    }
    for (; i + 8 <= count; i += 8)
        sum0 += Simd::load(a + i) * Simd::load(b + i);
    sum0 += sum1;
    float sum = ((sum0[0] + sum0[4]) + (sum0[1] + sum0[5])) + ((sum0[2] + sum0[6]) + (sum0[3] + sum0[7]));
    for (; i < count; ++i)
        sum += a[i] * b[i];
    return sum;
}

} // namespace QN::ZRB::TK
